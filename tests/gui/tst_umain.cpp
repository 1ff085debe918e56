/*
 * Drives the main calculator window through its menus, fields, buttons and report panel, and
 * checks what the panel then holds. QtTest runs init and cleanup around every test function and
 * data row, so each one starts with StartTest and ends with EndTest from the MainWindowTest base.
 * That base also supplies the window, Shown, Click, Panel, Memo and the errors list, which holds
 * the messages the window raised. Settings are arranged by writing the file at IniPath before the
 * window is shown, and are read back after the window is destroyed. The expected reports are fixed
 * texts for the fields' starting values, and most tests compare the panel's whole text against
 * them.
 */
#include "windowtest.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBlock>

#include <malloc.h>

#ifdef __SANITIZE_ADDRESS__
// From the AddressSanitizer runtime; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace velnorix;

namespace {

// The title stays the same in both languages, as the language switch test checks.
const QString Title = QStringLiteral("Velnorix网络地址计算器2023");

// The network report for the starting field values, one line per item, in Chinese.
const QString ChineseReport = QStringLiteral("IP地址:172.16.1.2\n"
                                             "掩码:255.255.0.0\n"
                                             "网关地址:172.16.1.1\n"
                                             "网络分段数:1\n"
                                             "网络地址:172.16.0.0\n"
                                             "网络地址类型:B\n"
                                             "默认掩码：255.255.0.0\n");

// The same report with English captions, shown when the settings choose English.
const QString EnglishReport = QStringLiteral("IP Addr:172.16.1.2\n"
                                             "Mask:255.255.0.0\n"
                                             "Gate Addr:172.16.1.1\n"
                                             "Net Segments Count:1\n"
                                             "Net Addr:172.16.0.0\n"
                                             "IP Addr Kind:B\n"
                                             "Default Mask：255.255.0.0\n");

// The broadcast report carries both languages at once, so one text serves either setting.
const QString BroadcastReport = QStringLiteral("广播地址:172.16.255.255\nBoardCast IP Addr:172.16.255.255\n");

// The subnet report for the starting values: five header lines, a blank line, then three lines for
// the single group.
const QString SubnetReport = QStringLiteral("子网位数:0\n网络地址位：24\n网络位总数：24\n计算出的子网掩码：255.255.255.0\n"
                                            "每段IP数量(含广播地址):255\n\n第0组有效网络开始地址:172.64.3.0\n"
                                            "第0组网络有效结束地址:172.64.3.254\n第0组网络广播地址:172.64.3.255\n");

const QString MaskReport = QStringLiteral("计算出可以容纳66台计算机联网的掩码值:255.255.255.128\n\n"
                                          "在该计算中包含了两个保留地址（网络地址和广播地址）。\n"
                                          "实际用户联网总计算机数为：64\n");

// Settings content that makes the window start in English.
const QByteArray EnglishIni("[Setting]\nbChinese=0\n");

// The bytes the program holds on the heap, as the allocator in use counts
// them: AddressSanitizer's own, or glibc's, whose count includes the large
// blocks it maps one by one.
std::size_t HeapBytes()
{
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Bytes in use in the arenas plus bytes in separately mapped blocks.
    return info.uordblks + info.hblkhd;
#endif
}

// Writes the content over the settings file; a failed open records a test failure and returns from
// this helper only, so the caller carries on.
void WriteIni(const QByteArray &content)
{
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray ReadIni()
{
    QFile file(IniPath());
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test gets the window and its helpers from the MainWindowTest base; settings written before
// Shown are the ones the window reads.
class TestMainWindow : public MainWindowTest {
    Q_OBJECT

    void Type(const char *edit, const QString &text) { Child<QLineEdit>(*window, edit)->setText(text); }

    // Opens the Set menu by its access key, as a user would, and reads its ticks.
    QPair<bool, bool> SetMenuTicks()
    {
        // Alt+S reaches the Set menu through the access key in its caption "设置&Set".
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        auto *menu = Child<QMenu>(*window, "MnuSet");
        // A helper that returns a value cannot use QVERIFY, so a menu that fails to open aborts
        // the whole run instead.
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            qFatal("the Set menu did not open");
        const QPair<bool, bool> ticks(Child<QAction>(*window, "MnuChinese")->isChecked(),
                                      Child<QAction>(*window, "MnuEnglish")->isChecked());
        // Closing the menu sends later key presses back to the window.
        menu->close();
        return ticks;
    }

private slots:
    void init() { StartTest(); }
    void cleanup() { EndTest(); }

    void startsWithTheStoredLayoutInChinese()
    {
        // Shown hands back the window once it is on screen.
        TFrmMain &w = Shown();
        QCOMPARE(w.windowTitle(), Title);
        QCOMPARE(Child<QWidget>(w, "ClientArea")->size(), QSize(805, 446));
        QCOMPARE(Child<QStatusBar>(w, "StatusBar1")->size(), QSize(805, 19));
        // Equal minimum, maximum and current sizes make the window fixed in size.
        QCOMPARE(w.size(), w.minimumSize());
        QCOMPARE(w.size(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!w.windowIcon().isNull());
        // Each of the three buttons must carry an icon in the 16 by 16 size only.
        for (const char *button : {"BtnSave", "BtnLoad", "BtnPrint"})
            QCOMPARE(Child<QPushButton>(w, button)->icon().availableSizes(), QList<QSize>{QSize(16, 16)});

        QCOMPARE(Child<QLabel>(w, "LblNetAddr")->font().pixelSize(), 15);
        QCOMPARE(Child<QPlainTextEdit>(w, "Memo")->font().pixelSize(), 15);
        // The form's font stays inside the client area.
        for (QWidget *bar : {Child<QWidget>(w, "MainMnu"), Child<QWidget>(w, "StatusPanel2")})
            QCOMPARE(bar->font(), QApplication::font(bar));
        // Panel gives the memo's text; at start it holds the ready line and a line break.
        QCOMPARE(Panel(), QStringLiteral("就绪\n"));
        QVERIFY(Child<QCheckBox>(w, "ChkAutoClear")->isChecked());
        QCOMPARE(Child<QLabel>(w, "StatusPanel1")->text(), QStringLiteral("就绪"));
        QCOMPARE(Child<QLabel>(w, "StatusPanel1")->width(), 150);

        QCOMPARE(Child<QLabel>(w, "LblNetAddr")->text(), QStringLiteral("网络地址"));
        QCOMPARE(Child<QPushButton>(w, "BtnSave")->text(), QStringLiteral("保存到文本文件"));
        QCOMPARE(Child<QPushButton>(w, "BtnLoad")->text(), QStringLiteral("打开文本文件"));
        QCOMPARE(Child<QPushButton>(w, "BtnPrint")->text(), QStringLiteral("打印"));
        // The first pair member is the Chinese tick, the second the English one.
        QCOMPARE(SetMenuTicks(), qMakePair(true, false));
    }

    void menuBarHoldsBothLanguagesInEveryCaption()
    {
        TFrmMain &w = Shown();
        QStringList titles;
        for (QAction *menu : Child<QMenuBar>(w, "MainMnu")->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"文件&File", "设置&Set", "帮助&Help"}));
        QStringList help;
        for (QAction *item : Child<QMenu>(w, "MnuHelp")->actions())
            help << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(help, (QStringList{"帮助主题&Content", "访问本软件网站&Web", "手机二维码访问本软件网站&Phone", "-",
                                    "关于本软件&About"}));
    }

    void tabGoesFromAddressToGatewayToMaskToPanel()
    {
        TFrmMain &w = Shown();
        Child<QLineEdit>(w, "EditNetAddress")->setFocus();
        QStringList visited;
        // Three Tab presses, each from the widget that holds focus at that moment, starting from
        // the address field.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"EditGate", "EditMask", "Memo"}));
    }

    void fieldsTakeTextOfAnyLength()
    {
        const QString address = QStringLiteral("10.1.1.") + QString(100000, QLatin1Char('7'));
        Shown();
        Type("EditNetAddress", address);
        QCOMPARE(Child<QLineEdit>(*window, "EditNetAddress")->text(), address);
        Click("BtnCalcLanAdr"); // 77...7 with 100000 digits is 113 modulo 256
        // The long last part is reduced rather than refused, so the report begins with the address
        // line.
        QVERIFY(Panel().startsWith(QStringLiteral("IP地址:10.1.1.113\n")));
    }

    void networkReportFollowsTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("report");
        // An empty ini means no settings file is written, so the window starts in Chinese.
        QTest::newRow("first start, Chinese") << QByteArray() << ChineseReport;
        QTest::newRow("stored English") << EnglishIni << EnglishReport;
    }

    void networkReportFollowsTheLanguage()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, report);
        if (!ini.isEmpty())
            WriteIni(ini);
        Shown();
        Click("BtnCalcLanAdr");
        // With the clear box ticked at start, the ready line is gone and the report is followed by
        // one blank line.
        QCOMPARE(Panel(), report + QStringLiteral("\n"));
        QVERIFY(errors.isEmpty());
    }

    void reportsAccumulateWhenTheClearBoxIsUnticked()
    {
        TFrmMain &w = Shown();
        // With the clear box unticked, each report is appended after what the panel already holds.
        Child<QCheckBox>(w, "ChkAutoClear")->setChecked(false);
        Click("BtnCalcLanAdr");
        Type("EditNetAddress", QString());
        Click("BtnCalcLanAdr"); // an emptied field repeats the previous address
        // The ready line stays, and each of the two identical reports is followed by a blank line.
        QCOMPARE(Panel(), QStringLiteral("就绪\n") + ChineseReport + QStringLiteral("\n") + ChineseReport
                              + QStringLiteral("\n"));
    }

    // A line typed without a break at its end: the two appended reports start
    // on a line of their own, the two others replace it, in either language.
    void reportsAfterATypedLine_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("panel");
        // The memo is given "note" without a line break; the expected appended panels put the
        // report on the next line and end with the report itself.
        const QString note = QStringLiteral("note\n");
        // Four buttons in two languages make eight rows; the subnet and mask rows expect the same
        // Chinese text whatever the language.
        for (const bool english : {false, true}) {
            const QByteArray ini = english ? EnglishIni : QByteArray();
            const char *language = english ? "English" : "Chinese";
            QTest::addRow("network, %s", language) << ini << QByteArray("BtnCalcLanAdr")
                                                   << note + (english ? EnglishReport : ChineseReport);
            QTest::addRow("broadcast, %s", language) << ini << QByteArray("BtnCalcBroadAddr") << note + BroadcastReport;
            // Subnet and mask reports replace the typed line entirely.
            QTest::addRow("subnet, %s", language) << ini << QByteArray("BtnComputeSubNet") << SubnetReport;
            QTest::addRow("mask, %s", language) << ini << QByteArray("BtnComputeMask") << MaskReport;
        }
    }

    void reportsAfterATypedLine()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, button);
        QFETCH(QString, panel);
        if (!ini.isEmpty())
            WriteIni(ini);
        TFrmMain &w = Shown();
        // Unticking makes the network and broadcast reports append to the typed line rather than
        // replace it.
        Child<QCheckBox>(w, "ChkAutoClear")->setChecked(false);
        Child<QPlainTextEdit>(w, "Memo")->setPlainText(QStringLiteral("note"));
        Click(button);
        QCOMPARE(Panel(), panel);
        QCOMPARE(errors, QStringList());
    }

    // A mebibyte of text in any field: the parsers read it as they read short
    // text, and a refusal quotes it whole.
    void aMebibyteInAField_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("line"); // a line the panel then holds
        QTest::addColumn<QString>("error");
        // 1 << 20 is 1,048,576 characters.
        const qsizetype mebibyte = 1 << 20;
        const QString sevens(mebibyte, u'7');
        // 77...7 with 2^20 digits is 113 modulo 256.
        QTest::newRow("address") << QByteArray("EditNetAddress") << QStringLiteral("10.1.1.") + sevens
                                 << QByteArray("BtnCalcLanAdr") << QStringLiteral("IP地址:10.1.1.113") << QString();
        QTest::newRow("mask, parts past the fourth")
            << QByteArray("EditMask") << QStringLiteral("255.").repeated(mebibyte / 4) << QByteArray("BtnCalcBroadAddr")
            << QStringLiteral("广播地址:172.16.1.2") << QString();
        // A count of a mebibyte of sevens is refused, and the message quotes all of it.
        QTest::newRow("segment count") << QByteArray("EditIPSegCount") << sevens << QByteArray("BtnCalcLanAdr")
                                       << QString() << QStringLiteral("'%1' is not a valid integer value").arg(sevens);
        // A mebibyte of leading zeros before 24 reads as 24 bits, giving the starting subnet
        // report's broadcast line.
        QTest::newRow("begin bits, leading zeros")
            << QByteArray("EditBeginNum") << QString(mebibyte, u'0') + QStringLiteral("24")
            << QByteArray("BtnComputeSubNet") << QStringLiteral("第0组网络广播地址:172.64.3.255") << QString();
        // Characters after a valid address are ignored, so the group starts at 10.0.0.0.
        QTest::newRow("begin address, trailing junk")
            << QByteArray("EditBegIp") << QStringLiteral("10.0.0.0") + QString(mebibyte, u'x')
            << QByteArray("BtnComputeSubNet") << QStringLiteral("第0组有效网络开始地址:10.0.0.0") << QString();
        // A field of dashes is refused as a number, and the message quotes the whole field.
        QTest::newRow("computers") << QByteArray("EditNum") << QString(mebibyte, u'-') << QByteArray("BtnComputeMask")
                                   << QString()
                                   << QStringLiteral("'%1' is not a valid integer value").arg(QString(mebibyte, u'-'));
    }

    void aMebibyteInAField()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, button);
        QFETCH(QString, line);
        QFETCH(QString, error);
        Shown();
        // A known panel text shows whether a refusal left the panel untouched.
        Memo()->setPlainText(QStringLiteral("earlier"));
        Type(field, text);
        Click(button);
        // The field keeps the full text after the button press.
        QCOMPARE(Child<QLineEdit>(*window, field)->text(), text);
        if (error.isEmpty()) {
            QCOMPARE(errors, QStringList());
            // On failure only the first 2000 characters of the panel are printed, to keep the
            // message readable.
            QVERIFY2(Panel().split(u'\n').contains(line), qPrintable(Panel().left(2000)));
        } else {
            QCOMPARE(errors, QStringList{error});
            // A refused input changes nothing in the panel.
            QCOMPARE(Panel(), QStringLiteral("earlier"));
        }
    }

    // The largest division, 196,608 lines, ten times over: each replaces the
    // last, and once the panel is cleared the memory it took is given back.
    void theLargestDivisionTenTimesGivesItsMemoryBack()
    {
        TFrmMain &w = Shown();
        Type("EditIPSegCount", QStringLiteral("65536"));
        Type("EditBeginNum", QStringLiteral("16"));
        Type("EditBegIp", QStringLiteral("172.64.0.0"));
        // Ticking the clear box and pressing broadcast replaces the whole panel with the two-line
        // broadcast report, which empties the memo through the window itself.
        auto clearPanel = [this, &w] {
            Child<QCheckBox>(w, "ChkAutoClear")->setChecked(true);
            Click("BtnCalcBroadAddr");
            QCOMPARE(Panel(), BroadcastReport + QStringLiteral("\n"));
        };
        // One round first, so that what the first report leaves for later
        // ones (glyph caches and the like) is in the baseline.
        Click("BtnComputeSubNet");
        clearPanel();
        // The baseline is taken after one full report has been shown and cleared.
        const std::size_t baseline = HeapBytes();

        for (int press = 0; press < 10; ++press) {
            Click("BtnComputeSubNet");
            const QTextDocument *document = Memo()->document();
            // Five header lines, then a blank line and three address lines for each of the 65536
            // segments, then the empty block after the final line break: 262,150 blocks every
            // time, so each report replaced the last rather than adding to it.
            QCOMPARE(document->blockCount(), 5 + 4 * 65536 + 1);
            // The last block is the empty one after the final line break, so the one before it
            // holds the last group's broadcast line.
            QCOMPARE(document->lastBlock().previous().text(), QStringLiteral("第65535组网络广播地址:172.64.255.255"));
        }
        const std::size_t filled = HeapBytes();
        clearPanel();
        const std::size_t cleared = HeapBytes();
        QCOMPARE(errors, QStringList());
        // The full panel takes tens of mebibytes; a leak of even one report would show.
        const std::size_t tolerance = 4 << 20;
        QVERIFY2(filled > baseline + 8 * tolerance, qPrintable(QString::number(filled)));
        QVERIFY2(cleared < baseline + tolerance,
                 qPrintable(QStringLiteral("%1 bytes before, %2 after").arg(baseline).arg(cleared)));
    }

    void broadcastReportIsTheSameInBothLanguages_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("before");
        QTest::newRow("Chinese, cleared") << QByteArray() << true << QString();
        QTest::newRow("English, cleared") << EnglishIni << true << QString();
        // With the clear box unticked, the ready line stays above the broadcast report.
        QTest::newRow("appended") << QByteArray() << false << QStringLiteral("就绪\n");
    }

    void broadcastReportIsTheSameInBothLanguages()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, clear);
        QFETCH(QString, before);
        if (!ini.isEmpty())
            WriteIni(ini);
        // The clear box is set before the press, since the broadcast report clears only when it is
        // ticked.
        Child<QCheckBox>(Shown(), "ChkAutoClear")->setChecked(clear);
        Click("BtnCalcBroadAddr");
        QCOMPARE(Panel(), before + BroadcastReport + QStringLiteral("\n"));
    }

    void subnetAndMaskReportsAlwaysClearAndStayChinese_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("report");
        QTest::newRow("subnet") << QByteArray("BtnComputeSubNet") << SubnetReport;
        QTest::newRow("mask") << QByteArray("BtnComputeMask") << MaskReport;
    }

    void subnetAndMaskReportsAlwaysClearAndStayChinese()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, report);
        TFrmMain &w = Shown();
        // Switching to English first shows that these two reports stay Chinese anyway.
        Child<QAction>(w, "MnuEnglish")->trigger();
        // Unticking the clear box shows that these two reports replace the panel even so.
        Child<QCheckBox>(w, "ChkAutoClear")->setChecked(false);
        Child<QPlainTextEdit>(w, "Memo")->setPlainText(QStringLiteral("earlier"));
        Click(button);
        QCOMPARE(Panel(), report);
        QVERIFY(errors.isEmpty());
    }

    void refusedInputLeavesThePanelUnchanged_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // The refusal text for a field that does not read as a whole number; %1 takes the field's
        // text.
        const QString notANumber = QStringLiteral("'%1' is not a valid integer value");
        for (const char *button : {"BtnCalcLanAdr", "BtnCalcBroadAddr"}) {
            // An empty count is refused too, and the message quotes the empty text.
            QTest::addRow("%s, empty count", button) << QByteArray(button) << QByteArray("EditIPSegCount") << QString()
                                                     << notANumber.arg(QString());
            QTest::addRow("%s, fraction", button) << QByteArray(button) << QByteArray("EditIPSegCount")
                                                  << QStringLiteral("1.5") << notANumber.arg(QStringLiteral("1.5"));
        }
        QTest::newRow("subnet, letters in count") << QByteArray("BtnComputeSubNet") << QByteArray("EditIPSegCount")
                                                  << QStringLiteral("abc") << notANumber.arg(QStringLiteral("abc"));
        QTest::newRow("subnet, letters in bits") << QByteArray("BtnComputeSubNet") << QByteArray("EditBeginNum")
                                                 << QStringLiteral("24a") << notANumber.arg(QStringLiteral("24a"));
        // 65537 is one past the largest segment count allowed.
        QTest::newRow("subnet, too many segments")
            << QByteArray("BtnComputeSubNet") << QByteArray("EditIPSegCount") << QStringLiteral("65537")
            << QStringLiteral("网络地址分段数不能大于65536\nNet IP Segment Count must not be greater than 65536");
        // 33 is one past the 32 bits an address has.
        QTest::newRow("subnet, too many bits")
            << QByteArray("BtnComputeSubNet") << QByteArray("EditBeginNum") << QStringLiteral("33")
            << QStringLiteral("从高位全1开始的位数必须在1到32之间（网络位总数为1到32）\n"
                              "From HignBit All 1 Count must be between 1 and 32 (1 to 32 network bits in all)");
        QTest::newRow("mask, letters") << QByteArray("BtnComputeMask") << QByteArray("EditNum") << QStringLiteral("x")
                                       << notANumber.arg(QStringLiteral("x"));
        // -3 is one below the lowest computer count allowed.
        QTest::newRow("mask, below -2")
            << QByteArray("BtnComputeMask") << QByteArray("EditNum") << QStringLiteral("-3")
            << QStringLiteral("网段中需包含的计算机数必须在-2到2147483645之间\n"
                              "Subnet Computers Count must be between -2 and 2147483645");
    }

    void refusedInputLeavesThePanelUnchanged()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        TFrmMain &w = Shown();
        Child<QPlainTextEdit>(w, "Memo")->setPlainText(QStringLiteral("earlier"));
        Type(field, text);
        Click(button);
        // Exactly one message is raised, with the row's text.
        QCOMPARE(errors, QStringList{error});
        QCOMPARE(Panel(), QStringLiteral("earlier"));
    }

    void languageSwitchRelabelsAndTicksOnly()
    {
        TFrmMain &w = Shown();
        Child<QPlainTextEdit>(w, "Memo")->setPlainText(QStringLiteral("kept"));
        Child<QAction>(w, "MnuEnglish")->trigger();
        QCOMPARE(Child<QLabel>(w, "LblHignBegin")->text(), QStringLiteral("From HignBit All 1 Count"));
        QCOMPARE(Child<QPushButton>(w, "BtnCalcBroadAddr")->text(), QStringLiteral("Compute Broadcast Addr"));
        // The label must be at least as wide as its English text needs.
        QVERIFY(Child<QLabel>(w, "LblHignBegin")->width() >= Child<QLabel>(w, "LblHignBegin")->sizeHint().width());
        QCOMPARE(SetMenuTicks(), qMakePair(false, true));
        QCOMPARE(w.windowTitle(), Title);
        // The switch relabels only: the clear box caption, the address field and the panel keep
        // what they held.
        QCOMPARE(Child<QCheckBox>(w, "ChkAutoClear")->text(), QStringLiteral("每次显示前先清除过去的内容"));
        QCOMPARE(Child<QLineEdit>(w, "EditNetAddress")->text(), QStringLiteral("172.16.1.2"));
        QCOMPARE(Panel(), QStringLiteral("kept"));

        Child<QAction>(w, "MnuChinese")->trigger();
        QCOMPARE(Child<QLabel>(w, "LblHignBegin")->text(), QStringLiteral("从高位全1开始的位数"));
        QCOMPARE(SetMenuTicks(), qMakePair(true, false));
    }

    // What a screen reader announces: each field by the label beside it, in
    // the language in force, and the report panel by name.
    void fieldsAndPanelAreNamedForScreenReaders_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("panel");
        QTest::newRow("Chinese") << false
                                 << QStringList{"网络地址", "掩码", "网关地址", "网络地址分段数", "从高位全1开始的位数",
                                                "子网开始的地址", "网段中需包含的计算机数"}
                                 << QStringLiteral("报告框");
        QTest::newRow("switched to English")
            << true
            << QStringList{"Net IP Addr", "Mask", "Gate IP Addr", "Net IP Segment Count", "From HignBit All 1 Count",
                           "Subnet begin Address", "Subnet Computers Count"}
            << QStringLiteral("Report");
    }

    void fieldsAndPanelAreNamedForScreenReaders()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, names);
        QFETCH(QString, panel);
        // Each field paired with the label beside it, in the order of the names in the data rows.
        const std::pair<const char *, const char *> labelled[] = {
            {"EditNetAddress", "LblNetAddr"}, {"EditMask", "LblMask"},          {"EditGate", "LblGate"},
            {"EditIPSegCount", "LblCount"},   {"EditBeginNum", "LblHignBegin"}, {"EditBegIp", "LblSubBegin"},
            {"EditNum", "LblCompterCount"},
        };
        TFrmMain &w = Shown();
        if (english)
            Child<QAction>(w, "MnuEnglish")->trigger();
        for (std::size_t i = 0; i < std::size(labelled); ++i) {
            const auto [field, label] = labelled[i];
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(Child<QLineEdit>(w, field));
            QCOMPARE(reader->role(), QAccessible::EditableText);
            // The names list is indexed by qsizetype, hence the cast from the loop counter.
            QCOMPARE(reader->text(QAccessible::Name), names[qsizetype(i)]);
            const auto labels = reader->relations(QAccessible::Label); // the label labels the field
            QCOMPARE(labels.size(), 1);
            // The single relation must point at the label beside the field.
            QCOMPARE(labels.front().first->object(), Child<QLabel>(w, label));
        }
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(Memo());
        QCOMPARE(reader->text(QAccessible::Name), panel);
    }

    void chosenLanguageIsWrittenWhenTheWindowIsDestroyed()
    {
        // The file has another section and CRLF line endings, so the write-back must keep both.
        WriteIni("[Other]\r\nkey=value\r\n[Setting]\r\nbChinese=1\r\n");
        Child<QAction>(Shown(), "MnuEnglish")->trigger();
        // Switching the language alone does not write the file.
        QCOMPARE(ReadIni(), QByteArray("[Other]\r\nkey=value\r\n[Setting]\r\nbChinese=1\r\n"));
        Child<QAction>(*window, "MnuExit")->trigger();
        // Destroying the window writes the setting; only the bChinese value changes.
        window.reset();
        QCOMPARE(ReadIni(), QByteArray("[Other]\r\nkey=value\r\n[Setting]\r\nbChinese=0\r\n"));

        // A new window reads the stored choice and starts in English.
        TFrmMain &next = Shown();
        QCOMPARE(Child<QLabel>(next, "LblNetAddr")->text(), QStringLiteral("Net IP Addr"));
        QCOMPARE(SetMenuTicks(), qMakePair(false, true));
    }

    void unwritableSettingsAreReportedAtExit()
    {
        // A folder at the settings path makes the write at exit fail.
        QVERIFY(QDir().mkdir(IniPath())); // the settings path is taken by a folder
        Shown();
        // Destroying the window triggers the write attempt.
        window.reset();
        // The folder is removed so the next test can use the settings path.
        QDir().rmdir(IniPath());
        // The failure is reported once, naming the settings path.
        QCOMPARE(errors, QStringList{QStringLiteral("Unable to write to ") + IniPath()});
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_umain.moc"
