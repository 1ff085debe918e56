/*
 * GUI tests of the report panel's save, load and print commands, driven through the main window's
 * buttons and Qt's own file dialogs. Each dialog runs modally, so the helpers queue their answer
 * before the click and give it from inside the dialog's loop. The data rows show that saving
 * writes GB18030 with CR LF line ends, and that loading takes UTF-8 or GB18030 and keeps the panel
 * on any failure. Each slot checks the panel, the bytes on disk and the errors list. init makes a
 * fresh temporary folder for each slot, and cleanup removes it.
 */
#include "reportpanel.h"
#include "windowtest.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velnorix;

namespace {

// 网络地址:172.16.0.0 and 默认掩码：255.255.0.0 in GBK, with CR LF line ends.
const QByteArray GbkReport("\xCD\xF8\xC2\xE7\xB5\xD8\xD6\xB7:172.16.0.0\r\n"
                           "\xC4\xAC\xC8\xCF\xD1\xDA\xC2\xEB\xA3\xBA"
                           "255.255.0.0\r\n");

// The two filters in the order the dialogs list them; the text filter, at index 0, is selected at
// first.
const QString TextFilter = QStringLiteral("文本文件(*.txt)");
const QString AllFilesFilter = QStringLiteral("所有文件(*.*)");

// A short write also counts as failure, and either one ends the run because the test's input would
// be wrong.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file compares as "(no file)", which no expected content equals.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Fails on a message box that comes up, and closes it.
void RefuseQuestions()
{
    // Polled while a dialog is being answered. A message box showing then is unexpected, and
    // rejecting it lets the answer go on instead of blocking in the box.
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + box->text()), __FILE__, __LINE__);
        box->reject();
    }
}

// Answers the next file dialog once it shows, as the user would. Neither a
// question nor a dialog that a failed check leaves open can hang the test.
void WhenDialogShows(const std::function<void(QFileDialog &)> &answer)
{
    // The single shot runs from the event loop, which here is the modal loop of the dialog the
    // caller opens right after.
    QTimer::singleShot(0, [answer] {
        QFileDialog *dialog = nullptr;
        // qWaitFor keeps processing events until the dialog is the active modal widget or its
        // default timeout passes.
        const bool shown = QTest::qWaitFor([&dialog] {
            dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown)
            qFatal("no file dialog showed");
        // The timer lives only while answer runs, checking for questions every 50 ms.
        QTimer questions;
        QObject::connect(&questions, &QTimer::timeout, RefuseQuestions);
        questions.start(50);
        answer(*dialog);
        // If the answer left the dialog open, for instance after a failed check returned early,
        // rejecting it ends the modal loop so the click returns.
        if (dialog->isVisible())
            dialog->reject();
    });
}

QLineEdit *FileNameField(const QFileDialog &dialog)
{
    // The object names are those of the widgets inside Qt's own file dialog.
    return Child<QLineEdit>(dialog, "fileNameEdit");
}

QComboBox *FilterBox(const QFileDialog &dialog)
{
    return Child<QComboBox>(dialog, "fileTypeCombo");
}

// Enter in the file name field confirms the dialog.
void TypeAndConfirm(QFileDialog &dialog, const QString &name)
{
    FileNameField(dialog)->setText(name);
    QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
}

QStringList Listed(const QFileDialog &dialog)
{
    const QListView *view = Child<QListView>(dialog, "listView");
    QStringList names;
    // The rows under the root index are the entries shown for the current folder and filter.
    // Sorting makes the result independent of the order the model fills in.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// The text of a PDF file, by the poppler tools; options go before the file.
QString PdfText(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that cannot start, takes longer than waitForFinished's default timeout or exits
    // non-zero ends the run.
    if (!process.waitForFinished() || process.exitCode() != 0)
        qFatal("%s failed; it comes with the Debian package poppler-utils", qPrintable(tool));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Lowers the limit on the size of files this process writes, as a full disk
// would, and lifts it again. Writing past it then fails with EFBIG instead of
// ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal is ignored before the limit is lowered, so no write can meet the limit while
        // SIGXFSZ still has its default action.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        // Only the soft limit is lowered; keeping the old hard limit lets the destructor raise the
        // soft one again.
        const rlimit limit{bytes, previous.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            qFatal("cannot limit the file size");
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the signal's default action, in the reverse order of the
        // constructor.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    // Not copyable, so only one object restores the saved limit.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit previous{};
};

} // namespace

// Every slot works in its own temporary folder, so names never collide between tests.
class TestReportFiles : public MainWindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    // Absolute path of a name inside this slot's temporary folder.
    QString InFolder(const QString &name) const { return folder->filePath(name); }

    // The panel's lines as it holds them, no-break spaces included.
    QStringList PanelLines() const
    {
        QStringList lines;
        // Each block is one paragraph. A text ending in a line break gives a last empty block,
        // which is why expected lines may end with "".
        for (QTextBlock block = Memo()->document()->firstBlock(); block.isValid(); block = block.next())
            lines << block.text();
        return lines;
    }

    // Clicks the button and answers its dialog with a typed name.
    void ClickAndType(const char *button, const QString &name)
    {
        // The answer must be queued first, because Click does not return until the dialog has
        // closed.
        WhenDialogShows([name](QFileDialog &dialog) { TypeAndConfirm(dialog, name); });
        Click(button);
    }

    void SaveAs(const QString &name) { ClickAndType("BtnSave", name); }
    void Load(const QString &name) { ClickAndType("BtnLoad", name); }

    void ExpectOffered(const QFileDialog &dialog, const QString &name, const QString &filter)
    {
        QCOMPARE(dialog.directory(), QDir(folder->path()));
        QCOMPARE(FileNameField(dialog)->text(), name);
        QCOMPARE(FileNameField(dialog)->selectedText(), name); // so that typing replaces it
        QCOMPARE(FilterBox(dialog)->currentText(), filter);
    }

    // Shared data rows for the slots that run once per dialog, naming the button that opens it.
    static void BothDialogs()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("save") << QByteArray("BtnSave");
        QTest::newRow("load") << QByteArray("BtnLoad");
    }

private slots:
    void init()
    {
        StartTest();
        // QTemporaryDir deletes the folder and its files when cleanup resets it.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    void cleanup()
    {
        EndTest();
        folder.reset();
    }

    void savingBeforeAnyReportWritesTheReadyLine()
    {
        Shown();
        // The file lands at first.txt; its expected bytes are the panel's initial line followed by
        // CR LF.
        SaveAs(InFolder("first")); // typed without an extension
        QCOMPARE(ReadFile(InFolder("first.txt")), QByteArray("\xBE\xCD\xD0\xF7\r\n"));
        QCOMPARE(errors, QStringList());
    }

    void loadingReplacesThePanelAndSavesBack_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("saved");
        // Loading turns each line end into a break and saving writes each break as CR LF. A
        // trailing break gives the panel a last empty line and the file a final CR LF.
        QTest::newRow("GBK, CR LF") << GbkReport
                                    << QStringList{"网络地址:172.16.0.0", "默认掩码：255.255.0.0", ""} << GbkReport;
        // The LF-only input comes back with CR LF, so the saved form does not depend on the loaded
        // one.
        QTest::newRow("LF only") << QByteArray("a\n\nb\n") << QStringList{"a", "", "b", ""}
                                 << QByteArray("a\r\n\r\nb\r\n");
        // Without a final break, the saved file ends without one too.
        QTest::newRow("CR only") << QByteArray("a\rb") << QStringList{"a", "b"} << QByteArray("a\r\nb");
        // An empty file gives the panel one empty line, and saving it writes zero bytes.
        QTest::newRow("empty") << QByteArray() << QStringList{""} << QByteArray();
        // The byte-order mark is dropped on load, and the no-break space stays one in the panel
        // instead of becoming a plain space.
        QTest::newRow("UTF-8 with no-break space") << QByteArray("\xEF\xBB\xBF" "a\xC2\xA0" "b") << QStringList{"a\u00A0b"}
                                                   << QByteArray("a\x81\x30\x84\x32" "b");
        // A private-use character GB18030 has no form for is saved as one U+FFFD.
        QTest::newRow("UTF-8, private use") << QByteArray("a\xEE\xA1\x94" "b\n") << QStringList{"a\uE854b", ""}
                                            << QByteArray("a\x84\x31\xA4\x37" "b\r\n");
        // Bytes that are no character stand as U+FFFD, which is saved as such;
        // 80 is code page 936's euro sign.
        QTest::newRow("invalid GB18030") << QByteArray("a\x80" "b\xFF\r\n\x81")
                                         << QStringList{"a\u20AC" "b\uFFFD", "\uFFFD"}
                                         << QByteArray("a\x80" "b\x84\x31\xA4\x37\r\n\x84\x31\xA4\x37");
        // Also valid UTF-8, for the Cyrillic "һ", but what the program saves for 一.
        QTest::newRow("GBK that is UTF-8 too") << QByteArray("\xD2\xBB") << QStringList{"\u4E00"}
                                               << QByteArray("\xD2\xBB");
    }

    void loadingReplacesThePanelAndSavesBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, saved);
        WriteFile(InFolder("in.txt"), file);
        Shown();
        // Text set before loading shows that loading replaces the panel rather than adding to it.
        Memo()->setPlainText(QStringLiteral("earlier"));

        Load(InFolder("in.txt"));
        QCOMPARE(PanelLines(), lines);
        // Saving right after loading shows how the loaded text is written back.
        SaveAs(InFolder("out.txt"));
        QCOMPARE(ReadFile(InFolder("out.txt")), saved);
        QCOMPARE(errors, QStringList());
    }

    void savingReplacesAnExistingFileWithoutAsking()
    {
        WriteFile(InFolder("old.txt"), "a longer text that was there before");
        Shown();
        Memo()->setPlainText(QStringLiteral("new"));
        // A confirmation box would be caught by RefuseQuestions and fail the test, so the
        // replacement must happen without asking.
        SaveAs(InFolder("old.txt"));
        QCOMPARE(ReadFile(InFolder("old.txt")), QByteArray("new"));
    }

    void aMissingFileIsNamedAndThePanelKept()
    {
        Shown();
        Memo()->setPlainText(QStringLiteral("kept"));
        Load(InFolder("missing"));
        // The typed name gains .txt when loading too, which is why the error names missing.txt.
        QCOMPARE(errors, QStringList{QStringLiteral("Cannot open file ") + InFolder("missing.txt")});
        QCOMPARE(Panel(), QStringLiteral("kept"));
    }

    void aFileThatCannotBeCreatedIsNamedAndThePanelKept()
    {
        // The name lies in a subfolder that does not exist, so creating the file fails before
        // anything is written.
        const QString path = InFolder("no folder/report.txt");
        Shown();
        Memo()->setPlainText(QStringLiteral("kept"));
        SaveAs(path);
        QCOMPARE(errors, QStringList{QStringLiteral("Cannot create file ") + path});
        QCOMPARE(Panel(), QStringLiteral("kept"));
        // Nothing is left in the folder afterwards, not even a partly written file.
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // Through the application's own error box, as the user meets it.
    void aWriteThatFailsHalfWayShowsTheErrorBoxAndKeepsTheOldFile()
    {
        WriteFile(InFolder("report.txt"), "old");
        Shown();
        Memo()->setPlainText(QString(1000, u'x'));
        // The real error box replaces the collecting handler, so ModalWatch meets two modal
        // widgets: the file dialog, then the box.
        SetExceptionHandler([](const std::string &message) { TheApplication->ShowException(message); });
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Each modal is answered as it appears. The dialog gets the name; the box has its caption,
        // text and icon recorded before OK is clicked.
        ModalWatch watch([&](QWidget &modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(&modal))
                return TypeAndConfirm(*dialog, InFolder("report.txt"));
            auto *box = qobject_cast<QMessageBox *>(&modal);
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        {
            // 1000 characters need more than 100 bytes, so the write fails part way; the limit is
            // lifted at the end of the block, before the file is read back.
            FileSizeLimit limit(100); // the disk fills up after 100 bytes
            Click("BtnSave");
        }
        QCOMPARE(watch.Count(), 2);
        QCOMPARE(text, QStringLiteral("Failed to Save Stream."));
        QCOMPARE(caption, QStringLiteral("Velnorix网络地址计算器2023"));
        QCOMPARE(icon, QMessageBox::Critical);
        // The old file keeps its content and is the only file in the folder, so the failed save
        // left nothing of its own behind.
        QCOMPARE(ReadFile(InFolder("report.txt")), QByteArray("old"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"report.txt"});
        QCOMPARE(Panel(), QString(1000, u'x'));
    }

    void aFileGoneAfterTheDialogIsNamedAndThePanelKept()
    {
        WriteFile(InFolder("report.txt"), "file");
        Shown();
        Memo()->setPlainText(QStringLiteral("kept"));
        WhenDialogShows([this](QFileDialog &dialog) {
            // Gone once the dialog has accepted the name, before it is read.
            connect(&dialog, &QDialog::accepted, [this] { QFile::remove(InFolder("report.txt")); });
            TypeAndConfirm(dialog, InFolder("report.txt"));
        });
        Click("BtnLoad");
        QCOMPARE(errors, QStringList{QStringLiteral("Cannot open file ") + InFolder("report.txt")});
        QCOMPARE(Panel(), QStringLiteral("kept"));
    }

    void savingThroughALinkReplacesTheFileItNames()
    {
        QVERIFY(QDir(folder->path()).mkdir("real"));
        WriteFile(InFolder("real/report.txt"), "old");
        // The link's target is relative: link.txt points to real/report.txt beside it.
        QVERIFY(QFile::link(QStringLiteral("real/report.txt"), InFolder("link.txt")));
        Shown();
        Memo()->setPlainText(QStringLiteral("new"));
        SaveAs(InFolder("link.txt"));
        // The link stays a link to the same target instead of being replaced by a plain file.
        QCOMPARE(QFileInfo(InFolder("link.txt")).symLinkTarget(), InFolder("real/report.txt"));
        QCOMPARE(ReadFile(InFolder("real/report.txt")), QByteArray("new"));
        QCOMPARE(errors, QStringList());
    }

    void aNamedPipeIsRefusedWithoutWaiting()
    {
        const QString path = InFolder("pipe.txt");
        // Opening a named pipe for reading would block until some writer opens it.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        Shown();
        Memo()->setPlainText(QStringLiteral("kept"));
        ::alarm(10); // ends the test program should loading wait for a writer
        Load(path);
        ::alarm(0);
        // The pipe is refused with the same message as a file that cannot be opened.
        QCOMPARE(errors, QStringList{QStringLiteral("Cannot open file ") + path});
        QCOMPARE(Panel(), QStringLiteral("kept"));
    }

    void aFileOverTheLimitIsRefusedAndThePanelKept()
    {
        const QString path = InFolder("big.txt");
        QFile big(path);
        // 64 MiB plus one byte is just over the limit.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(64 * 1024 * 1024 + 1)); // sparse: no disk used
        big.close();
        Shown();
        Memo()->setPlainText(QStringLiteral("kept"));
        Load(path);
        // The message names the path twice, in Chinese and then in English, on two lines.
        QCOMPARE(errors, QStringList{QStringLiteral("文件大于 64 MiB，不能打开：") + path
                                     + QStringLiteral("\nThe file is larger than 64 MiB and cannot be opened: ") + path});
        QCOMPARE(Panel(), QStringLiteral("kept"));
    }

    void cancellingChangesNothing_data() { BothDialogs(); }

    // A cancelled dialog with a name typed in must neither load nor save, and must not remember
    // that name.
    void cancellingChangesNothing()
    {
        QFETCH(QByteArray, button);
        WriteFile(InFolder("report.txt"), "file");
        Shown();
        Memo()->setPlainText(QStringLiteral("kept"));
        WhenDialogShows([this](QFileDialog &dialog) {
            FileNameField(dialog)->setText(InFolder("report.txt"));
            dialog.reject();
        });
        Click(button.constData());
        // Opened again, the dialog offers what it had before: nothing.
        WhenDialogShows([](QFileDialog &dialog) {
            QCOMPARE(FileNameField(dialog)->text(), QString());
            // A dialog never confirmed starts in the working folder.
            QCOMPARE(dialog.directory(), QDir::current());
        });
        Click(button.constData());
        QCOMPARE(Panel(), QStringLiteral("kept"));
        QCOMPARE(ReadFile(InFolder("report.txt")), QByteArray("file"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"report.txt"});
        QCOMPARE(errors, QStringList());
    }

    void aDialogOffersTheFileAndFilterLastConfirmed_data() { BothDialogs(); }

    void aDialogOffersTheFileAndFilterLastConfirmed()
    {
        QFETCH(QByteArray, button);
        WriteFile(InFolder("report.txt"), "file");
        Shown();
        WhenDialogShows([this](QFileDialog &dialog) {
            // One key press down moves the filter from text files to all files before confirming.
            QTest::keyClick(FilterBox(dialog), Qt::Key_Down);
            TypeAndConfirm(dialog, InFolder("report"));
        });
        Click(button.constData());
        // Although the name was typed without an extension, it is offered back as report.txt with
        // the all-files filter. The changes made before cancelling must not stick, as the third
        // opening checks.
        WhenDialogShows([this](QFileDialog &dialog) {
            ExpectOffered(dialog, "report.txt", AllFilesFilter);
            QTest::keyClick(FilterBox(dialog), Qt::Key_Up);
            FileNameField(dialog)->setText(QStringLiteral("other"));
            dialog.reject();
        });
        Click(button.constData());
        WhenDialogShows([this](QFileDialog &dialog) { ExpectOffered(dialog, "report.txt", AllFilesFilter); });
        Click(button.constData());
        QCOMPARE(errors, QStringList());
    }

    void eachDialogStartsInTheWorkingFolderWhereverTheOtherWent_data() { BothDialogs(); }

    // Each dialog is built when first opened, after the other may have been
    // to another folder, which Qt would otherwise start the new one in.
    void eachDialogStartsInTheWorkingFolderWhereverTheOtherWent()
    {
        QFETCH(QByteArray, button);
        // The other dialog is opened for the first time after this one has gone to the temporary
        // folder.
        const char *other = button == "BtnSave" ? "BtnLoad" : "BtnSave";
        WriteFile(InFolder("report.txt"), "file");
        Shown();
        ClickAndType(button.constData(), InFolder("report"));
        WhenDialogShows([](QFileDialog &dialog) {
            QCOMPARE(dialog.directory(), QDir::current());
            QCOMPARE(FileNameField(dialog)->text(), QString());
            dialog.reject();
        });
        Click(other);
        QCOMPARE(errors, QStringList());
    }

    void theCompletionListClosesWithTheDialog()
    {
        WriteFile(InFolder("report.txt"), "file");
        Shown();
        WhenDialogShows([this](QFileDialog &dialog) {
            // Pointing the dialog at the folder lets its completer offer report.txt for the typed
            // "rep".
            dialog.setDirectory(folder->path());
            QTRY_COMPARE(Listed(dialog), QStringList{"report.txt"});
            QApplication::setActiveWindow(&dialog);
            // Typed keys reach the field only once the dialog's window is active.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            FileNameField(dialog)->setFocus();
            QTest::keyClicks(FileNameField(dialog), QStringLiteral("rep"));
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        });
        Click("BtnLoad");
        // The error naming rep.txt shows that Return in the popup confirmed the dialog with the
        // typed text, not the completion.
        QCOMPARE(errors, QStringList{QStringLiteral("Cannot open file ") + InFolder("rep.txt")});
        // No completion popup may outlive the dialog.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void filtersListTextFilesOrEveryFile()
    {
        // Only a.txt matches the text filter; all three files show under all files.
        for (const char *name : {"a.txt", "b.log", "notes"})
            WriteFile(InFolder(name), "x");
        Shown();
        WhenDialogShows([this](QFileDialog &dialog) {
            dialog.setDirectory(folder->path());
            QComboBox *filters = FilterBox(dialog);
            QCOMPARE(filters->currentIndex(), 0);
            QCOMPARE(filters->itemText(0), TextFilter);
            QCOMPARE(filters->itemText(1), AllFilesFilter);
            // The listing fills in asynchronously, hence QTRY_COMPARE.
            QTRY_COMPARE(Listed(dialog), QStringList{"a.txt"});
            QTest::keyClick(filters, Qt::Key_Down);
            QTRY_COMPARE(Listed(dialog), (QStringList{"a.txt", "b.log", "notes"}));
        });
        Click("BtnLoad");
    }

    void printsTheWholePanelOnPagesFromTheTopLeftCorner()
    {
        Shown();
        QStringList lines;
        // 150 lines are more than one page holds, so the Pages check below must find several.
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("第%1行 line %1").arg(i);
        Memo()->setPlainText(lines.join(u'\n'));
        const QString pdf = InFolder("report.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // A name left from an earlier job; Print must clear it, so the PDF's Title comes out
        // empty.
        printer.setDocName(QStringLiteral("earlier job"));

        reportpanel::Print(Memo(), printer);
        QCOMPARE(printer.docName(), QString());
        QString text = PdfText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // Form feeds mark page breaks in the extracted text. Without them and without empty lines,
        // the text must be every line once, in order.
        QCOMPARE(text.remove(u'\f').split(u'\n', Qt::SkipEmptyParts), lines);
        const QString info = PdfText(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title: *$"), QRegularExpression::MultilineOption)),
                 qPrintable(info));
        const auto pages = QRegularExpression(QStringLiteral("^Pages: +(\\d+)$"), QRegularExpression::MultilineOption)
                               .match(info);
        QVERIFY2(pages.captured(1).toInt() > 1, qPrintable(info));

        // The first word stands in the paper's corner, as tall as the panel's
        // 15 pixels (11.25 points) make it with the font's ascent and descent.
        const QString boxes = PdfText(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // The first word's box: xMin and yMin near 0 mean no margin at the top left, and yMax −
        // yMin is its height.
        const auto first = QRegularExpression(QStringLiteral("xMin=\"([-.\\d]+)\" yMin=\"([-.\\d]+)\" "
                                                             "xMax=\"[-.\\d]+\" yMax=\"([-.\\d]+)\">第1行<"))
                               .match(boxes);
        QVERIFY2(first.hasMatch(), qPrintable(boxes.left(1000)));
        QVERIFY(qAbs(first.captured(1).toDouble()) < 0.5);
        QVERIFY(qAbs(first.captured(2).toDouble()) < 0.5);
        const double height = first.captured(3).toDouble() - first.captured(2).toDouble();
        // 15 pixels × 72 / 96 = 11.25 points; the font's ascent and descent make the box taller,
        // but by less than half.
        QVERIFY2(height > 11.25 && height < 11.25 * 1.5, qPrintable(QString::number(height)));
    }

    void aPrinterThatCannotStartSaysSo()
    {
        Shown();
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(InFolder("no folder/report.pdf"));
        // The painter's warning on a printer that cannot start is declared as expected, so it is
        // not treated as unexpected output.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        try {
            reportpanel::Print(Memo(), printer);
            QFAIL("printed into a missing folder");
        } catch (const Exception &error) {
            // Print reports the failure by throwing this Exception instead of returning.
            QCOMPARE(error.Message(), std::string("Cannot start the print job"));
        }
    }

    void printingWithoutADefaultPrinterSaysSo()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer, which the test must not print on");
        Shown();
        Click("BtnPrint");
        // Here the error reaches the errors list through the window's handler rather than as an
        // exception out of Click.
        QCOMPARE(errors, QStringList{QStringLiteral("There is no default printer currently selected")});
    }
};

int main(int argc, char *argv[])
{
    return ExecWithApplication<TestReportFiles>(argc, argv);
}
#include "tst_reportfiles.moc"
