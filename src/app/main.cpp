#include "UAboutBox.h"
#include "UMain.h"
#include "UVisitePhone.h"
#include "application.h"
#include "window/exceptions.h"

#include <QString>
#include <QStringList>

#include <cstdio>

using namespace velnorix;

namespace {

// Whether Qt would look for a display server and find none. It looks when no
// platform is named, and for X11 (xcb) and Wayland; offscreen, VNC and the
// like need none.
bool DisplayMissing()
{
    const QStringList platforms = qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    for (const QString &platform : platforms) {
        const QString name = platform.section(u':', 0, 0); // without the platform's options
        if (name != u"xcb" && !name.startsWith(u"wayland"))
            return false;
    }
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display Qt aborts, with advice to reinstall the program.
    if (DisplayMissing()) {
        std::fprintf(stderr,
                     "velnorix: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "to use a virtual one: xvfb-run -a %s (Debian package xvfb)\n",
                     argv[0]);
        return 1;
    }
    TApplication Application(argc, argv);
    try {
        Application.SetTitle(QStringLiteral("Velnorix网络地址计算器2023"));
        Application.CreateForm(FrmMain);
        Application.CreateForm(FrmVisitePhone);
        Application.CreateForm(AboutBox);
        Application.Run();
    } catch (const Exception &error) {
        Application.ShowException(error.Message());
    } catch (...) {
        // An error from outside the calculator's own family has no message to show.
        Application.ShowException({});
    }
    return 0;
}
