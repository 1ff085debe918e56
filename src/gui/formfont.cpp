#include "formfont.h"

namespace velnorix {

QFont FormFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    return font;
}

namespace {
constexpr int MainFormPixels = 15;
} // namespace

TClientArea::TClientArea(QWidget *parent) : QWidget(parent)
{
    setFont(FormFont(MainFormPixels));
}

} // namespace velnorix
