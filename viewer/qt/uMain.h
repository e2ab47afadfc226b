// The main window TForm1: menu, the timeline chart Chart1 and the handlers of its commands.
#pragma once

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "journal_follower.h"

class QFileDialog;
class QFileSystemWatcher;
class QMenuBar;
class QTimer;

namespace Ui {
class TForm1;
}

namespace orvane {

class PhoneDashboard;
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

    // The viewer's own settings file (viewer_settings_file() unless a test gives another).
    void set_settings_file(std::filesystem::path file);
    const std::filesystem::path& settings_file() const { return settings_file_; }

    // Opens a journal as File/Open does, and remembers it as the one opened last.
    void open_journal(const std::filesystem::path& file);

    // At start: opens the file or plugins folder's journal the command line names, else the journal
    // opened last while it is still there (start_journal in viewer_command_line.h).
    void open_at_start(const std::optional<std::filesystem::path>& file_or_plugins_folder);

    // The file last opened; nothing before the first.
    const std::optional<std::filesystem::path>& journal_file() const { return journal_.journal_file(); }

    // The phone dashboard: it shows what the chart and the tachograph window show, and serves for as
    // long as the main window lives.
    PhoneDashboard& dashboard() { return *dashboard_; }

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

    // The status file the tachograph window follows: the one beside the open journal, or with none
    // open the one in the plugins folder the user chose; empty when there is neither.
    std::filesystem::path status_file() const;

private:
    // The watch on the open journal and its folder, set again after each replace.
    void watch_journal();
    // The dashboard shows the open journal, or the chosen plugins folder's.
    void follow_in_dashboard();

    Ui::TForm1* ui;
    FileChooser choose_file_;
    FolderChooser choose_folder_;
    JournalFollower journal_;                              // the file last opened, followed on disk
    std::filesystem::path settings_file_;                  // the viewer's own settings
    std::optional<std::filesystem::path> plugins_folder_;  // chosen when the tachograph came first
    bool asked_for_folder_ = false;                        // asked once, answered or not
    std::unique_ptr<PhoneDashboard> dashboard_;
};

extern TForm1* Form1;

}  // namespace orvane
