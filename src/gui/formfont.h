#pragma once

#include <QFont>
#include <QWidget>

namespace velnorix {

// The forms are laid out in pixels, so their font is asked for in pixels too:
// the Chinese system font first, then simplified-Chinese CJK fonts, so that
// Han characters never fall back to Japanese glyph forms.
QFont FormFont(int pixelSize);

// The main window's client area, which its layout fills with every label,
// field, button and the report panel. It takes the form's font when it is
// built, before they are: each then starts with the font it keeps, instead of
// having it resolved again widget by widget, as a style sheet would. The menu
// and status bars lie outside it and keep the system font.
class TClientArea : public QWidget {
    Q_OBJECT

public:
    explicit TClientArea(QWidget *parent = nullptr);
};

} // namespace velnorix
