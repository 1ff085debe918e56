/*
 * Checks the QR helpers without comparing exact codes. EncodeQr gives a QrSymbol of Width × Width
 * modules, stored row by row in Dark. PlaceQr picks a whole scale and offset that fit a square
 * picture with a four-module quiet zone. DrawQr paints the symbol into a row-major pixel vector
 * using that placement. The tests look at the finder patterns, the sizes, the fit and the
 * centring.
 */
#include "window/qrcode.h"

#include "window/exceptions.h"

#include <gtest/gtest.h>

using namespace velnorix;

namespace {

// The 7 × 7 finder pattern: a dark ring, a light ring, a dark 3 × 3 centre.
bool FinderAt(const QrSymbol &symbol, int top, int left)
{
    // The whole 7 × 7 block is compared, so a pattern shifted by one module fails.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            const bool ring = row == 0 || row == 6 || column == 0 || column == 6;
            const bool centre = row >= 2 && row <= 4 && column >= 2 && column <= 4;
            if (symbol.IsDark(top + row, left + column) != (ring || centre))
                return false;
        }
    return true;
}

std::string AsText(const std::vector<bool> &pixels, int side)
{
    std::string text;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            text += pixels[static_cast<std::size_t>(y * side + x)] ? '#' : '.';
        text += '\n';
    }
    return text;
}

TEST(EncodeQr, PutsTheFinderPatternsInThreeCornersOnly)
{
    const QrSymbol symbol = EncodeQr("https://velnorix.example.com/");
    // The far finders start 7 modules from the edge, for example at 14 in a 21-module symbol.
    const int far = symbol.Width - 7;
    ASSERT_EQ((symbol.Width - 21) % 4, 0); // the side of some version from 1 to 40
    ASSERT_EQ(symbol.Dark.size(), static_cast<std::size_t>(symbol.Width * symbol.Width));
    EXPECT_TRUE(FinderAt(symbol, 0, 0));
    EXPECT_TRUE(FinderAt(symbol, 0, far));
    EXPECT_TRUE(FinderAt(symbol, far, 0));
    // A QR symbol has no finder pattern in its bottom-right corner.
    EXPECT_FALSE(FinderAt(symbol, far, far));
}

TEST(EncodeQr, RefusesTextTooLongForAnySymbol)
{
    // Even version 40 at its lowest correction level holds at most 2953 bytes, so 3000 cannot fit.
    EXPECT_THROW(EncodeQr(std::string(3000, 'x')), Exception);
}

TEST(PlaceQr, CentresTheLargestWholeScaleInsideTheQuietZone)
{
    // Covers every version's side, each on pixel sizes from the tightest fit (modules + 8) up to
    // 500.
    for (int modules = 21; modules <= 177; modules += 4)
        for (const int side : {modules + 8, 210, 211, 500}) {
            SCOPED_TRACE(std::to_string(modules) + " modules on " + std::to_string(side) + " pixels");
            const QrPlacement place = PlaceQr(modules, side);
            // The margin left on the right. For 21 modules on 211 pixels, scale 7 gives 147
            // pixels, which leaves 64, so the offset is 32 and the right margin 32.
            const int right = side - place.Offset - modules * place.Scale;
            EXPECT_GE(place.Offset, 4 * place.Scale);
            EXPECT_GE(right - place.Offset, 0);
            // An odd spare pixel goes right, never left, so the right margin exceeds the offset by
            // at most one.
            EXPECT_LE(right - place.Offset, 1);
            // The scale is the largest that fits: one more would not leave room for the symbol and
            // four quiet modules on each side.
            EXPECT_GT((modules + 8) * (place.Scale + 1), side);
        }
}

TEST(PlaceQr, RefusesAPictureWithoutRoomForTheQuietZone)
{
    // 21 modules plus 8 quiet ones need 29 pixels even at scale 1.
    EXPECT_THROW(PlaceQr(21, 28), Exception);
}

TEST(DrawQr, PaintsEachModuleAsASquareOfWholePixels)
{
    // Not symmetric about either diagonal, so a swapped row and column shows;
    // 21 pixels give two a module and one spare, which goes right and below.
    const QrSymbol symbol{2, {true, false, true, true}};
    // Scale 2, since (2 + 8) × 2 = 20 fits in 21 but 30 does not. The offset is the quiet zone 4 ×
    // 2 = 8 plus half of the one spare pixel rounded down, so module (0,0) covers pixels 8–9 in
    // rows 8–9.
    EXPECT_EQ(AsText(DrawQr(symbol, 21), 21), ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              "........##...........\n"
                                              "........##...........\n"
                                              "........####.........\n"
                                              "........####.........\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n"
                                              ".....................\n");
}

} // namespace
