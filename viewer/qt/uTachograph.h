// The tachograph window TForm3: where the driver stands, from the plugin's status file, looked at
// again every second while the window is open. Non-modal: the chart stays in use beside it.
#pragma once

#include <QWidget>

#include <filesystem>

#include "tachograph_layout.h"
#include "tachograph_view.h"

class QTimer;

namespace Ui {
class TForm3;
}

namespace orvane {

class TForm3 : public QWidget {
    Q_OBJECT

public:
    static constexpr int refresh_milliseconds = 1000;

    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // The file to follow; looks at it at once.
    void SetStatusFile(const std::filesystem::path& path);
    const std::filesystem::path& status_file() const { return status_file_; }

    // What the window shows now.
    const TachographView& view() const { return view_; }

    QTimer* Timer1 = nullptr;  // runs while the window is shown

    // Where the light is painted.
    QRect light_box() const;

    // The font each text is painted in, and where the texts go at the window's size.
    QFont font_of(TachographFont font) const;
    TachographLayout layout() const;

public slots:
    void Timer1Timer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Grows the window when the view needs more height than it has.
    void fit_height();

    Ui::TForm3* ui;
    std::filesystem::path status_file_;
    TachographView view_;
};

extern TForm3* Form3;

}  // namespace orvane
