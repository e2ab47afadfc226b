// The main window TForm1 and its handlers.
#include "uMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QMenuBar>
#include <QTimer>

#include "timeline_widget.h"
#include "uAbout.h"
#include "uDashboard.h"
#include "uTachograph.h"
#include "viewer_settings.h"
#include "ui_uMain.h"

namespace orvane {

TForm1* Form1 = nullptr;

namespace {

std::optional<QString> show_open_dialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

// The name box's completion list is a window of its own: it can outlive the dialog, and once the
// folder's listing arrives after a name was typed it is shown again. Its prefix emptied, nothing
// brings it back.
void close_completion_lists(QFileDialog& dialog)
{
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        completer->setCompletionPrefix(QString());
        completer->popup()->hide();
    }
}

std::optional<QString> show_folder_dialog(QWidget* parent, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, "The game's plugins folder", start);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder;
}

std::filesystem::path to_path(const QString& name)
{
    return std::filesystem::path(QFile::encodeName(name).constData());
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), ui(new Ui::TForm1), choose_file_(show_open_dialog), choose_folder_(show_folder_dialog),
      session_(viewer_settings_file())
{
    ui->setupUi(this);
    MainMenu1 = ui->MainMenu1;
    // A separator in a Designer form gets no name: File's one, between Open and Exit, is N1.
    ui->File1->insertSeparator(ui->Exit1)->setObjectName("N1");

    Chart1 = new TimelineWidget(ui->ClientArea);
    Chart1->setObjectName("Chart1");
    ui->ClientLayout->addWidget(Chart1);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName("OpenDialog1");
    // Any name is taken: one that is not there, or no journal, gives an empty chart, no message.
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setDefaultSuffix("ini");

    Watcher1 = new QFileSystemWatcher(this);
    Watcher1->setObjectName("Watcher1");
    ReloadTimer1 = new QTimer(this);
    ReloadTimer1->setObjectName("ReloadTimer1");
    ReloadTimer1->setSingleShot(true);
    ReloadTimer1->setInterval(reload_delay_milliseconds);
    // While a fresh status file lies beside the journal the entry in force grows with the game's
    // minute; the file going stale ends that. Neither is a change of the journal.
    LiveTimer1 = new QTimer(this);
    LiveTimer1->setObjectName("LiveTimer1");
    LiveTimer1->setInterval(1000);

    // The client area is 1192 x 304 at creation; FormResize then holds the outer height.
    resize(1192, 304 + MainMenu1->sizeHint().height());

    connect(ui->Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(ui->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(ui->Tachograph1, &QAction::triggered, this, &TForm1::Tachograph1Click);
    connect(ui->Dashboard1, &QAction::triggered, this, &TForm1::Dashboard1Click);
    connect(Watcher1, &QFileSystemWatcher::fileChanged, this, &TForm1::Watcher1Change);
    connect(Watcher1, &QFileSystemWatcher::directoryChanged, this, &TForm1::Watcher1Change);
    connect(ReloadTimer1, &QTimer::timeout, this, &TForm1::ReloadTimer1Timer);
    connect(LiveTimer1, &QTimer::timeout, this, &TForm1::LiveTimer1Timer);
    connect(ui->About2, &QAction::triggered, this, &TForm1::About2Click);
    connect(Chart1, &TimelineWidget::mouse_wheel_up, this, &TForm1::Chart1MouseWheelUp);
    connect(Chart1, &TimelineWidget::mouse_wheel_down, this, &TForm1::Chart1MouseWheelDown);

    FormCreate();
}

TForm1::~TForm1()
{
    delete ui;
}

void TForm1::SetFileChooser(FileChooser chooser)
{
    choose_file_ = std::move(chooser);
}

void TForm1::SetFolderChooser(FolderChooser chooser)
{
    choose_folder_ = std::move(chooser);
}

void TForm1::FormCreate()
{
    Chart1->Series1.Clear();
}

void TForm1::FormResize()
{
    // The frame the window manager adds is known only once the window is shown; the fixed
    // height of the window proper is what is left of the outer height.
    const int frame = frameGeometry().height() - height();
    const int inner = outer_height - frame;
    if (minimumHeight() != inner || maximumHeight() != inner) {
        setFixedHeight(inner);
    }
    // The limits are a request the window system may overrule (another program, a window manager
    // that ignores them): whatever height it gave, the window is set back.
    if (frameGeometry().height() != outer_height) {
        resize(width(), inner);
    }
}

void TForm1::Open1Click()
{
    OpenDialog1->setDirectory(QCoreApplication::applicationDirPath());
    const std::optional<QString> file_name = choose_file_(*OpenDialog1);
    close_completion_lists(*OpenDialog1);
    if (!file_name) {
        return;  // cancelled: the chart keeps what it shows
    }
    open_journal(to_path(*file_name));
}

void TForm1::open_journal(const std::filesystem::path& file_or_plugins_folder)
{
    session_.open(file_or_plugins_folder, Chart1->Series1, Chart1->Overlay1);
    show_opened_journal();
}

void TForm1::open_at_start(const std::optional<std::filesystem::path>& file_or_plugins_folder)
{
    if (session_.open_at_start(file_or_plugins_folder, Chart1->Series1, Chart1->Overlay1)) {
        show_opened_journal();
    }
}

void TForm1::show_opened_journal()
{
    watch_journal();
    LiveTimer1->start();
    Chart1->update();
    if (Form3 != nullptr && Form3->isVisible()) {
        Form3->SetStatusFile(session_.status_file());
    }
}

void TForm1::watch_journal()
{
    // The plugin replaces the file by a rename, after which the old file's watch is gone: the
    // folder is watched too, and the file again whenever it is back.
    const std::filesystem::path& journal = *session_.journal_file();
    const QString file = QFile::decodeName(journal.string().c_str());
    const QString folder = QFile::decodeName(journal.parent_path().string().c_str());
    const QStringList watched = Watcher1->files() + Watcher1->directories();
    for (const QString& path : watched) {
        if (path != file && path != folder) Watcher1->removePath(path);
    }
    if (!Watcher1->files().contains(file) && QFile::exists(file)) Watcher1->addPath(file);
    if (!Watcher1->directories().contains(folder) && !folder.isEmpty()) Watcher1->addPath(folder);
}

void TForm1::Watcher1Change()
{
    ReloadTimer1->start();
}

void TForm1::ReloadTimer1Timer()
{
    if (!session_.journal_file()) {
        return;
    }
    watch_journal();
    if (session_.follow(Chart1->Series1, Chart1->Overlay1, Chart1->chart())) {
        Chart1->update();
    }
}

void TForm1::LiveTimer1Timer()
{
    ReloadTimer1Timer();  // the same look: a minute moved on reloads as a replaced file does
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::Tachograph1Click()
{
    Form3->SetStatusFile(session_.show_tachograph([this]() -> std::optional<std::filesystem::path> {
        const std::optional<QString> folder = choose_folder_(this, QCoreApplication::applicationDirPath());
        return folder ? std::optional(to_path(*folder)) : std::nullopt;
    }));
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void TForm1::Dashboard1Click()
{
    Form4->FormShow();
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

void TForm1::About2Click()
{
    Form2->exec();
}

void TForm1::Chart1MouseWheelUp()
{
    Chart1->ZoomPercent(110);
}

void TForm1::Chart1MouseWheelDown()
{
    Chart1->ZoomPercent(90);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    // A window manager that adds its frame moves the window without resizing it.
    QMainWindow::moveEvent(event);
    FormResize();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormResize();
}

}  // namespace orvane
