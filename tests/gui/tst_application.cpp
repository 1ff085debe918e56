#include "windowtest.h"

#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velnorix;

namespace {
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// What the error box shows for a message, closed by its OK button.
ShownBox ShowError(const std::string &message)
{
    ShownBox shown;
    ModalWatch watch([&](QWidget &modal) {
        auto *box = qobject_cast<QMessageBox *>(&modal);
        QVERIFY(box);
        shown = {box->windowTitle(), box->text(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    });
    TheApplication->ShowException(message);
    if (watch.Count() != 1)
        QTest::qFail("no error box came up", __FILE__, __LINE__);
    return shown;
}
} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    // Run in an English and in a Chinese locale (tests/gui/CMakeLists.txt):
    // Qt's own texts speak the desktop's language; the calculator's own, the
    // error box's above all, stay as they are in every locale.
    void qtTextsSpeakTheDesktopLanguage()
    {
        struct QtTexts {
            QString ok, copy;
        };
        const QMap<QString, QtTexts> expected = {
            {QStringLiteral("en_US"), {QStringLiteral("OK"), QStringLiteral("&Copy")}},
            {QStringLiteral("zh_CN"), {QStringLiteral("确定"), QStringLiteral("复制(&C)")}},
        };
        const QString locale = QLocale::system().name();
        QVERIFY2(expected.contains(locale), qPrintable(locale + QStringLiteral(": no texts expected for this locale")));

        QMessageBox box(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), expected[locale].ok);
        QPlainTextEdit panel(QStringLiteral("text"));
        const std::unique_ptr<QMenu> menu(panel.createStandardContextMenu());
        QStringList items;
        for (const QAction *item : menu->actions())
            items << item->text().section(u'\t', 0, 0); // without the shortcut
        QVERIFY2(items.contains(expected[locale].copy), qPrintable(items.join(u' ')));
    }

    void theBoxShowsTheMessageWithItsFullStop()
    {
        const ShownBox shown = ShowError("'x' is not a valid integer value");
        QCOMPARE(shown.text, QStringLiteral("'x' is not a valid integer value."));
        QCOMPARE(shown.caption, QStringLiteral("Velnorix网络地址计算器2023"));
        QCOMPARE(shown.icon, QMessageBox::Critical);
    }

    // A pasted mebibyte is quoted by its start and end, at once rather than
    // after seconds of laying out text that no screen could show.
    void aHugeMessageShowsItsStartAndEnd_data()
    {
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("digits") << QString(1 << 20, u'7') << QStringLiteral("'") + QString(499, u'7')
                                << QString(469, u'7') + QStringLiteral("' is not a valid integer value.");
        // "𝟕" is two UTF-16 units: a cut between them would show as boxes.
        QTest::newRow("characters beyond 16 bits")
            << QStringLiteral("𝟕").repeated(1 << 19) << QStringLiteral("'") + QStringLiteral("𝟕").repeated(249)
            << QStringLiteral("𝟕").repeated(234) + QStringLiteral("' is not a valid integer value.");
    }

    void aHugeMessageShowsItsStartAndEnd()
    {
        QFETCH(QString, quoted);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const ShownBox shown = ShowError(QStringLiteral("'%1' is not a valid integer value").arg(quoted).toStdString());
        QCOMPARE(shown.text, start + u'…' + end);
    }
};

int main(int argc, char *argv[])
{
    return ExecWithApplication<TestApplication>(argc, argv);
}
#include "tst_application.moc"
