// The linked views and saving a view: what the window adds for learning and
// teaching beyond the form.

#include "ConversionSupport.h"
#include "ModalCloser.h"
#include "TFormMain.h"
#include "ViewExport.h"
#include "WindowSupport.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>

namespace {

const QString DefaultText = QStringLiteral("12+3^5^(-1/2)*(67-8+912)");

// The top left of line k of a view, in its viewport.
QPoint LinePoint(const QPlainTextEdit* view, int line) {
    QTextCursor cursor(view->document()->findBlockByNumber(line));
    // cursorRect gives viewport coordinates for the present scroll position, so the line must be
    // in sight when the point is taken, or a click there misses the viewport. The caret's centre
    // is halfway down the line, clear of its neighbours.
    return view->cursorRect(cursor).center() + QPoint(2, 0);
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot named with _data. init and
// cleanup go around each row, so a row starts with a new form that has converted its initial text
// and with an empty folder. The _data slots run before init, when there is no form: their rows
// name a view by its object name or a file type by its index, and the test looks it up.
class TeachingAidsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void highlightFollowsCaret_data();
    void highlightFollowsCaret();
    void clickFromBoxRunsThenHighlights();
    void conversionRemovesHighlight_data();
    void conversionRemovesHighlight();
    void otherViewScrollsToLine();
    void highlightSelectsNothing();

    void savesText();
    void savesPngOfEveryLineUnwrapped();
    void savesPdfWithFontEmbedded();
    void unwritablePathShowsReasonAndLeavesNoFile_data();
    void unwritablePathShowsReasonAndLeavesNoFile();
    void saveDialogWritesTheTypeChosen_data();
    void saveDialogWritesTheTypeChosen();
    void viewMenuOpensSaveDialog_data();
    void viewMenuOpensSaveDialog();

private:
    std::unique_ptr<TFormMain> Form;
    // New for each row, so the tests can compare the folder's whole list of files with what they
    // expect.
    std::unique_ptr<QTemporaryDir> Folder;
};

void TeachingAidsTest::init() {
    Form = ShowNewForm();
    // A failure here makes Qt Test skip the test function, which would otherwise use a null form.
    QVERIFY(Form != nullptr);
    Folder = std::make_unique<QTemporaryDir>();
    // Fills both views, so a test can click on a line without converting first.
    Form->ButtonBegin->click();
}

void TeachingAidsTest::cleanup() {
    // The form goes before the folder, so no window is left when the folder is deleted with the
    // files in it.
    Form.reset();
    Folder.reset();
}

void TeachingAidsTest::highlightFollowsCaret_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("clickedLine");
    QTest::addColumn<QTestEventList>("keys");
    // The line expected after the keys, in both views; clickedLine is where the caret starts.
    QTest::addColumn<int>("line");

    QTestEventList none;
    QTestEventList down;
    down.addKeyClick(Qt::Key_Down);
    QTestEventList toEnd;
    toEnd.addKeyClick(Qt::Key_End, Qt::ControlModifier);
    QTestEventList upTwice;
    upTwice.addKeyClick(Qt::Key_Up);
    upTwice.addKeyClick(Qt::Key_Up);
    QTest::newRow("ClickOnListingRootLine") << "MemoMemory" << 0 << none << 0;
    QTest::newRow("ClickOnListingNode") << "MemoMemory" << 5 << none << 5;
    QTest::newRow("ClickOnDiagramNode") << "MemoTree" << 11 << none << 11;
    QTest::newRow("DownInListing") << "MemoMemory" << 3 << down << 4;
    QTest::newRow("UpInDiagram") << "MemoTree" << 9 << upTwice << 7;
    QTest::newRow("CtrlEndInDiagram") << "MemoTree" << 0 << toEnd << 16;
}

void TeachingAidsTest::highlightFollowsCaret() {
    QFETCH(QString, view);
    QFETCH(int, clickedLine);
    QFETCH(QTestEventList, keys);
    QFETCH(int, line);

    auto* clicked = Form->findChild<QPlainTextEdit*>(view);
    QTest::mouseClick(clicked->viewport(), Qt::LeftButton, {}, LinePoint(clicked, clickedLine));
    // Keys go to the view itself, the mouse to its viewport. For the empty list this does nothing,
    // and the click alone decides.
    keys.simulate(clicked);
    // The caret is checked first, so a click or key that went astray is told apart from a wrong
    // highlight. Both views then expect the same number, since in a finished table line k is the
    // same node in both.
    QCOMPARE(clicked->textCursor().blockNumber(), line);
    QCOMPARE(HighlightedLine(Form->MemoMemory), line);
    QCOMPARE(HighlightedLine(Form->MemoTree), line);
}

void TeachingAidsTest::clickFromBoxRunsThenHighlights() {
    // The box must have the focus, for it is losing it to the click that runs the conversion;
    // setText alone leaves the old tree in the views.
    Form->EditShiki->setFocus();
    Form->EditShiki->setText("1-2-3");
    QTest::mouseClick(Form->MemoTree->viewport(), Qt::LeftButton, {}, LinePoint(Form->MemoTree, 2));
    QVERIFY(ViewsShow(Form->MemoMemory, Form->MemoTree, "1-2-3"));
    QCOMPARE(HighlightedLine(Form->MemoMemory), 2);
    QCOMPARE(HighlightedLine(Form->MemoTree), 2);
}

void TeachingAidsTest::conversionRemovesHighlight_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Conversion") << "4*5";
    QTest::newRow("RunTimeError") << "2147483647";
}

void TeachingAidsTest::conversionRemovesHighlight() {
    QFETCH(QString, text);
    QTest::mouseClick(Form->MemoMemory->viewport(), Qt::LeftButton, {},
                      LinePoint(Form->MemoMemory, 3));
    // Without a highlight to begin with, the checks for -1 below would prove nothing.
    QCOMPARE(HighlightedLine(Form->MemoTree), 3);
    Form->EditShiki->setText(text);
    // Made before the click, because a modal message would hold click() until something closes it.
    ModalCloser closer;
    Form->ButtonBegin->click();
    QCOMPARE(HighlightedLine(Form->MemoMemory), -1);
    QCOMPARE(HighlightedLine(Form->MemoTree), -1);
}

// In a tree too long for the views, the line chosen in one view is brought
// into sight in the other.
void TeachingAidsTest::otherViewScrollsToLine() {
    Form->EditShiki->setText(QString(99, u'-') + u'8');
    // Leaving the box for the listing converts; both views follow the end
    // as they are filled.
    QTest::mouseClick(Form->MemoMemory->viewport(), Qt::LeftButton);
    // The diagram must be scrolled down at first, or finding it at 0 later would not show that it
    // moved.
    QVERIFY(Form->MemoTree->verticalScrollBar()->value() > 0);
    Form->MemoMemory->verticalScrollBar()->setValue(0);
    QTest::mouseClick(Form->MemoMemory->viewport(), Qt::LeftButton, {},
                      LinePoint(Form->MemoMemory, 0));
    QCOMPARE(HighlightedLine(Form->MemoTree), 0);
    QCOMPARE(Form->MemoTree->verticalScrollBar()->value(), 0);
    // The diagram is to scroll and highlight without its own caret moving; the position is
    // compared again at the end.
    const int treeCaret = Form->MemoTree->textCursor().position();
    QTest::keyClick(Form->MemoMemory, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(HighlightedLine(Form->MemoTree), 100);
    const QTextBlock last = Form->MemoTree->document()->lastBlock();
    const QRect shown = Form->MemoTree->cursorRect(QTextCursor(last));
    QVERIFY(Form->MemoTree->verticalScrollBar()->value() > 0);
    // Asks for the start of the last line alone: a cursor made from a block stands at the block's
    // beginning.
    QVERIFY2(Form->MemoTree->viewport()->rect().contains(shown.topLeft()),
             "the diagram does not show the highlighted line");
    QCOMPARE(Form->MemoTree->textCursor().position(), treeCaret);
}

// The highlight selects nothing: a copy copies what the user selected.
void TeachingAidsTest::highlightSelectsNothing() {
    QTest::mouseClick(Form->MemoTree->viewport(), Qt::LeftButton, {}, LinePoint(Form->MemoTree, 4));
    QVERIFY(!Form->MemoTree->textCursor().hasSelection());
    QVERIFY(!Form->MemoMemory->textCursor().hasSelection());
    QVERIFY(ViewsShow(Form->MemoMemory, Form->MemoTree, DefaultText));
}

void TeachingAidsTest::savesText() {
    const QString path = Folder->filePath("tree.txt");
    Form->SaveViewTo(Form->MemoTree, path, view_export::Format::Text);
    QFile file(path);
    // Opened without the Text flag, so line ends are compared as the bytes stored: a carriage
    // return would fail.
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::string expected;
    for (const std::string& line : exprtree::test::ReadFixture("default-tree.txt")) {
        // The last line ends with a newline too.
        expected += line + '\n';
    }
    QCOMPARE(file.readAll().toStdString(), expected);
}

void TeachingAidsTest::savesPngOfEveryLineUnwrapped() {
    // A diagram of 101 lines, the title and 100 nodes, so that a picture of just the visible part
    // would be too small.
    Form->EditShiki->setText(QString(99, u'-') + u'8');
    Form->ButtonBegin->click();
    const QString path = Folder->filePath("tree.png");
    Form->SaveViewTo(Form->MemoTree, path, view_export::Format::Png);
    QImage image(path);
    QVERIFY(!image.isNull());
    const QFontMetricsF metrics(Form->MemoTree->font());
    const QStringList lines = LinesOf(Form->MemoTree);
    const qreal ratio = Form->MemoTree->devicePixelRatioF();
    // Font metrics are in logical pixels and the image's size in device pixels, hence the ratio:
    // at 2, each line needs twice its spacing.
    QVERIFY(image.height() >= lines.size() * metrics.lineSpacing() * ratio);
    QVERIFY(image.width() >= metrics.horizontalAdvance(lines.last()) * ratio);
    // Wider than the view, so the lines were neither wrapped nor cut at its edge.
    QVERIFY(image.width() > Form->MemoTree->viewport()->width());
    // The background is painted: a transparent corner, or one in a dark theme's colour, would
    // differ from opaque white.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
}

void TeachingAidsTest::savesPdfWithFontEmbedded() {
    const QString path = Folder->filePath("listing.pdf");
    Form->SaveViewTo(Form->MemoMemory, path, view_export::Format::Pdf);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // QFontInfo names the font really used, which may not be the one asked for. The spaces are
    // taken out because the font's name in the PDF has none.
    const QByteArray face = QFontInfo(Form->MemoMemory->font()).family().remove(u' ').toLatin1();
    // The key under which a PDF font descriptor holds an embedded TrueType font; the name alone
    // could stand for a font that is merely referred to.
    QVERIFY2(pdf.contains("/FontFile2"), "the font is not embedded");
    QVERIFY2(pdf.contains(face), face.constData());
}

void TeachingAidsTest::unwritablePathShowsReasonAndLeavesNoFile_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("Text") << 0;
    QTest::newRow("Png") << 1;
    QTest::newRow("Pdf") << 2;
}

// A file stands where the folder would have to be, which no user's rights
// can get around.
void TeachingAidsTest::unwritablePathShowsReasonAndLeavesNoFile() {
    QFETCH(int, type);
    const view_export::FileType& chosen = view_export::FileTypes[type];
    const QString blocker = Folder->filePath("not-a-folder");
    // Creates an empty file; the temporary closes it at the end of the statement.
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString path = blocker + "/view." + chosen.suffix;
    ModalCloser closer;
    Form->SaveViewTo(Form->MemoTree, path, chosen.format);
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY2(closer.seen.front().text.contains(QDir::toNativeSeparators(path)),
             qPrintable(closer.seen.front().text));
    QCOMPARE(closer.seen.front().icon, QMessageBox::Critical);
    // The blocker is still the one entry, so the failed save left no partial file behind.
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{"not-a-folder"});
}

// type is the entry to choose in the dialog's list, -1 to leave the list alone. format is the type
// the content must have, an index into the same list of types. A null existing means no file is
// there beforehand, and an empty written means that nothing may be saved.
void TeachingAidsTest::saveDialogWritesTheTypeChosen_data() {
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("format");
    const int text = 0;
    const int png = 1;
    const int pdf = 2;

    QTest::newRow("ViewTextByDefault")
        << false << -1 << "listing" << QByteArray() << false << "listing.txt" << text;
    QTest::newRow("ViewPngSuffixAdded")
        << false << png << "tree" << QByteArray() << false << "tree.png" << png;
    QTest::newRow("ViewPdfSuffixAdded")
        << false << pdf << "handout" << QByteArray() << false << "handout.pdf" << pdf;
    // A suffix that belongs to none of the types is part of the name: nothing is appended, and the
    // list decides the content.
    QTest::newRow("ViewOtherSuffixKeptAsPng")
        << false << png << "notes.v2" << QByteArray() << false << "notes.v2" << png;
    QTest::newRow("ViewSuffixAlreadyTyped")
        << false << png << "tree.png" << QByteArray() << false << "tree.png" << png;
    // A known suffix typed by the user wins over the list, in capitals as well, and the name stays
    // as typed.
    QTest::newRow("ViewTypedPngOverText")
        << false << -1 << "tree.png" << QByteArray() << false << "tree.png" << png;
    QTest::newRow("ViewTypedPdfInCapitalsOverPng")
        << false << png << "handout.PDF" << QByteArray() << false << "handout.PDF" << pdf;
    QTest::newRow("ViewTypedTxtOverPdf")
        << false << pdf << "listing.txt" << QByteArray() << false << "listing.txt" << text;
    QTest::newRow("ViewFinalNameExistsKept")
        << false << png << "tree" << QByteArray("old") << false << "" << png;
    QTest::newRow("ViewFinalNameExistsReplaced")
        << false << png << "tree" << QByteArray("old") << true << "tree.png" << png;
    // The picture's types: SVG, PNG and PDF.
    const int svg = 0;
    // In the picture's list index 0 is SVG, where the views have text; 1 and 2 mean PNG and PDF in
    // both.
    QTest::newRow("PictureSvgByDefault")
        << true << -1 << "picture" << QByteArray() << false << "picture.svg" << svg;
    QTest::newRow("PicturePngSuffixAdded")
        << true << png << "slide" << QByteArray() << false << "slide.png" << png;
    QTest::newRow("PicturePdfSuffixAdded")
        << true << pdf << "handout" << QByteArray() << false << "handout.pdf" << pdf;
    QTest::newRow("PictureTypedSvgOverPdf")
        << true << pdf << "tree.SVG" << QByteArray() << false << "tree.SVG" << svg;
    QTest::newRow("PictureFinalNameExistsKept")
        << true << png << "slide" << QByteArray("old") << false << "" << png;
    QTest::newRow("PictureFinalNameExistsReplaced")
        << true << png << "slide" << QByteArray("old") << true << "slide.png" << png;
}

// The user at the dialog: chooses the type from its list, types a name and
// accepts; asked whether to replace a file, answers with replace.
void TeachingAidsTest::saveDialogWritesTheTypeChosen() {
    QFETCH(bool, picture);
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QByteArray, existing);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    QFETCH(int, format);

    const QList<view_export::FileType>& types =
        picture ? view_export::PictureFileTypes : view_export::FileTypes;
    // The name expected on disk: "tree" with type 1 gives "tree.png", and -1 counts as the first
    // type. A name with a dot is kept, as the rows above have it.
    const QString finalName =
        typed.contains(u'.') ? typed : typed + u'.' + types[qMax(type, 0)].suffix;
    if (!existing.isNull()) {
        QFile file(Folder->filePath(finalName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(existing);
    }
    QStringList asked;
    Form->RunSaveDialog = [&](QFileDialog& dialog) {
        // Set before the dialog is shown: the system's own dialog has no child widgets for
        // findChild to find.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(Folder->path());
        dialog.show();
        // Down in the type list, as often as the type is far from the first.
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        for (int step = 0; step < type; ++step) {
            QTest::keyClick(types, Qt::Key_Down);
        }
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        name->setText(typed);
        // Queued before Return is pressed, since the question would block that key press until
        // answered. If none is open, the cast gives null and asked stays empty.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                asked << box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        QTest::keyClick(name, Qt::Key_Return);
        return dialog.result() == QDialog::Accepted;
    };
    if (picture) {
        Form->Pictures.SaveAs();
    } else {
        Form->SaveViewAs(Form->MemoTree);
    }

    QCOMPARE(asked.size(), existing.isNull() ? 0 : 1);
    if (!existing.isNull()) {
        // The question must name the file after its suffix is added, "tree.png" and not the "tree"
        // that was typed.
        QVERIFY2(asked.front().contains(finalName), qPrintable(asked.front()));
    }
    QStringList files = QDir(Folder->path()).entryList(QDir::Files);
    if (written.isEmpty()) {
        QCOMPARE(files, QStringList{finalName});
        QFile file(Folder->filePath(finalName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Answering no leaves the old content as it was.
        QCOMPARE(file.readAll(), existing);
        return;
    }
    QCOMPARE(files, QStringList{written});
    QFile file(Folder->filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Chosen by the expected format, not by the file's name, so "notes.v2" is checked for PNG
    // content.
    switch (types[format].format) {
    case view_export::Format::Svg:
        QCOMPARE(bytes, Form->Pictures.Svg());
        break;
    case view_export::Format::Text:
        QCOMPARE(bytes, (LinesOf(Form->MemoTree).join(u'\n') + u'\n').toUtf8());
        break;
    case view_export::Format::Png:
        // The escape ends before the P, which is no hexadecimal digit, so this is the byte 0x89
        // and then "PNG".
        QVERIFY(bytes.startsWith("\x89PNG"));
        break;
    case view_export::Format::Pdf:
        QVERIFY(bytes.startsWith("%PDF"));
        break;
    }
}

// From the view's context menu, by mouse or by the keyboard's menu key, up
// to the dialog.
void TeachingAidsTest::viewMenuOpensSaveDialog_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("Listing") << "MemoMemory";
    QTest::newRow("Tree") << "MemoTree";
}

void TeachingAidsTest::viewMenuOpensSaveDialog() {
    QFETCH(QString, view);
    auto* shown = Form->findChild<QPlainTextEdit*>(view);
    QList<QFileDialog::AcceptMode> dialogs;
    // The user cancels.
    Form->RunSaveDialog = [&](QFileDialog& dialog) {
        dialogs << dialog.acceptMode();
        return false;
    };
    QStringList entries;
    // Queued first, as the open menu holds sendEvent until an entry is chosen.
    QTimer::singleShot(0, [&] { entries = ChooseInOpenMenu(view_export::SaveActionText); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                            shown->viewport()->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(shown->viewport(), &event);
    QVERIFY(entries.contains(view_export::SaveActionText));
    // One dialog and no more, and it asks for a name to save under.
    QCOMPARE(dialogs, QList{QFileDialog::AcceptSave});
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files), QStringList());
}

int main(int argc, char** argv) {
    return RunInApplication<TeachingAidsTest>(argc, argv);
}

#include "TeachingAidsTest.moc"
