// The main window TForm1: menu, the timeline chart Chart1 and the handlers of its commands.
#pragma once

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <optional>

#include "viewer_session.h"

class QFileDialog;
class QFileSystemWatcher;
class QMenuBar;
class QTimer;

namespace Ui {
class TForm1;
}

namespace orvane {

class TimelineWidget;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Shows the open dialog and gives the chosen file, or nothing when the user cancels.
    using FileChooser = std::function<std::optional<QString>(QFileDialog& dialog)>;
    // Asks for the game's plugins folder, starting in the given one; nothing when the user cancels.
    using FolderChooser = std::function<std::optional<QString>(QWidget* parent, const QString& start)>;

    // The outer height of the window, held whatever the user drags.
    static constexpr int outer_height = 350;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Replaces the dialog's showing (tests choose files without a real dialog).
    void SetFileChooser(FileChooser chooser);
    void SetFolderChooser(FolderChooser chooser);

    // The open journal, the plugins folder, the status file, the viewer's settings file and the phone
    // dashboard, which serves for as long as the main window lives.
    ViewerSession& session() { return session_; }

    // Opens a journal (a file, or a plugins folder's hourwatch.ini) as File/Open does; at start, the
    // command line's or the one opened last (ViewerSession::open_at_start).
    void open_journal(const std::filesystem::path& file_or_plugins_folder);
    void open_at_start(const std::optional<std::filesystem::path>& file_or_plugins_folder);

    TimelineWidget* Chart1 = nullptr;        // the chart, filling the client area
    QMenuBar* MainMenu1 = nullptr;           // File (Open, Exit), View (Tachograph, Phone dashboard), Help (About)
    QFileDialog* OpenDialog1 = nullptr;      // the dialog of File/Open
    QFileSystemWatcher* Watcher1 = nullptr;  // the open journal and its folder
    QTimer* ReloadTimer1 = nullptr;          // a look shortly after the last change noticed
    QTimer* LiveTimer1 = nullptr;            // a look every second: the status file's minute moves on

    // How soon after a change on disk the chart reloads: the plugin's replace is one rename, and
    // a burst of notices gives one reload.
    static constexpr int reload_delay_milliseconds = 200;

public slots:
    void FormCreate();
    void FormResize();
    void Open1Click();
    void Exit1Click();
    void Tachograph1Click();
    void Dashboard1Click();
    void Watcher1Change();
    void ReloadTimer1Timer();
    void LiveTimer1Timer();
    void About2Click();
    void Chart1MouseWheelUp();
    void Chart1MouseWheelDown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // After an open: the watch, the live look, the chart and the tachograph window on the journal.
    void show_opened_journal();
    // The watch on the open journal and its folder, set again after each replace.
    void watch_journal();

    Ui::TForm1* ui;
    FileChooser choose_file_;
    FolderChooser choose_folder_;
    ViewerSession session_;
};

extern TForm1* Form1;

}  // namespace orvane
