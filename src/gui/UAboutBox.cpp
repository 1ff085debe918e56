/*
 * Builds the about box from its Designer layout on a TModalForm given FontPixels, and AboutBox
 * starts null.
 */
#include "UAboutBox.h"

#include "ui_UAboutBox.h"

namespace velnorix {

TAboutBox *AboutBox = nullptr;

namespace {
constexpr int FontPixels = 12;
} // namespace

TAboutBox::TAboutBox(QWidget *parent) : TModalForm(parent, FontPixels), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
}

TAboutBox::~TAboutBox() = default;

} // namespace velnorix
