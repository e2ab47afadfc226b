// The phone dashboard's window (View > Phone dashboard...): the switch starts and stops serving and
// is remembered in the viewer's own settings, the list holds the page's address for each of the
// machine's addresses, the QR code on screen reads back (zbarimg) as the address chosen, and
// closing the window keeps the dashboard serving.
#include "viewer_settings.h"
#include "loopback_client.h"
#include "network_addresses.h"
#include "phone_dashboard.h"
#include "qr_code_widget.h"
#include "uDashboard.h"
#include "viewer_window_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <boost/asio/ip/tcp.hpp>

#include <cstdio>

namespace orvane {

namespace {

// What zbarimg reads in an image; empty when it reads nothing.
std::string decode(const QString& image)
{
    const std::string command = std::string(ZBARIMG) + " --raw -q " + image.toStdString() + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    if (pipe != nullptr) pclose(pipe);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A port nobody listens on now.
int free_port()
{
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    return probe.local_endpoint().port();
}

// The viewer's settings in a folder of the test's own: tests run side by side.
class ViewerDashboardTest : public ViewerWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        saved_config_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        ViewerWindowTest::SetUp();
        Form4 = new TForm4(Form1->session().dashboard(), Form1);
    }

    void TearDown() override
    {
        ViewerWindowTest::TearDown();  // Form4 goes with Form1
        Form4 = nullptr;
        qputenv("XDG_CONFIG_HOME", saved_config_);
    }

    QTemporaryDir config_;
    QByteArray saved_config_;
};

TEST_F(ViewerDashboardTest, TheSwitchTheAddressesAndACodeThatReadsBackAsTheAddress)
{
    if (std::string(ZBARIMG).empty()) {
        GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed";
    }
    Form1->Dashboard1Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
    EXPECT_EQ(Form4->windowTitle(), "Phone dashboard");
    EXPECT_EQ(Form4->Switch1->text(), "Start");
    EXPECT_EQ(Form4->AddressList1->count(), 0);
    EXPECT_EQ(Form4->QrCode1->text(), "");
    EXPECT_EQ(Form4->Port1->value(), dashboard_default_port);
    EXPECT_TRUE(Form4->State1->text().startsWith("Not serving."));

    const int port = free_port();
    Form4->Port1->setValue(port);
    QTest::mouseClick(Form4->Switch1, Qt::LeftButton);
    ASSERT_TRUE(Form1->session().dashboard().running()) << Form4->State1->text().toStdString();
    EXPECT_EQ(Form4->Switch1->text(), "Stop");
    EXPECT_FALSE(Form4->Port1->isEnabled());
    EXPECT_EQ(Form4->State1->text(), QString("Serving on port %1.").arg(port));

    // Every address of the machine (every interface is served), each with the same key.
    const std::vector<std::string> addresses = dashboard_addresses("0.0.0.0");
    ASSERT_EQ(Form4->AddressList1->count(), static_cast<int>(addresses.size()));
    const std::vector<std::string> urls = Form1->session().dashboard().urls();
    for (int i = 0; i < Form4->AddressList1->count(); ++i) {
        const std::string shown = Form4->AddressList1->item(i)->text().toStdString();
        EXPECT_EQ(shown, urls[static_cast<std::size_t>(i)]);
        EXPECT_EQ(
            shown.rfind("http://" + addresses[static_cast<std::size_t>(i)] + ":" + std::to_string(port) + "/d/", 0), 0u)
            << shown;
    }

    // The code on screen, as a camera would see it.
    QApplication::processEvents();
    const QString image = QString(SCREENSHOT_DIR) + "/dashboard-window-qr.png";
    ASSERT_TRUE(Form4->QrCode1->grab().save(image));
    EXPECT_EQ(decode(image), Form4->AddressList1->currentItem()->text().toStdString());
    Form4->grab().save(QString(SCREENSHOT_DIR) + "/dashboard-window.png");

    // The address serves the status file beside the open journal (none open: no data).
    const std::string url = urls.front();
    const std::string path = url.substr(url.find("/d/"));
    LoopbackClient client(static_cast<std::uint16_t>(port));
    client.send(request_text("GET", path + "status.json"));
    const std::optional<DashboardResponse> answer = client.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result_int(), 200);
    EXPECT_NE(answer->body().find("no_data"), std::string::npos);

    // Remembered for the next start of the viewer; closing the window keeps it serving.
    EXPECT_TRUE(load_dashboard_settings(Form1->session().settings_file()).serving);
    EXPECT_EQ(load_dashboard_settings(Form1->session().settings_file()).port, port);
    Form4->close();
    EXPECT_TRUE(Form1->session().dashboard().running());

    Form1->Dashboard1Click();
    QTest::mouseClick(Form4->Switch1, Qt::LeftButton);
    EXPECT_FALSE(Form1->session().dashboard().running());
    EXPECT_EQ(Form4->Switch1->text(), "Start");
    EXPECT_EQ(Form4->AddressList1->count(), 0);
    EXPECT_EQ(Form4->QrCode1->text(), "");
    EXPECT_FALSE(load_dashboard_settings(Form1->session().settings_file()).serving);
}

TEST_F(ViewerDashboardTest, APortTakenGivesTheNextAndTheWindowSaysSo)
{
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor taken(io, {boost::asio::ip::make_address_v4("0.0.0.0"), 0});
    const int port = taken.local_endpoint().port();
    Form1->Dashboard1Click();
    Form4->Port1->setValue(port);
    QTest::mouseClick(Form4->Switch1, Qt::LeftButton);
    ASSERT_TRUE(Form1->session().dashboard().running());
    EXPECT_NE(Form1->session().dashboard().port(), port);
    EXPECT_EQ(Form4->State1->text(),
              QString("Serving on port %1: port %2 was taken.").arg(Form1->session().dashboard().port()).arg(port));
    // The port asked for is the one remembered.
    EXPECT_EQ(load_dashboard_settings(Form1->session().settings_file()).port, port);
}

TEST_F(ViewerDashboardTest, TheDashboardShowsTheJournalTheViewerOpens)
{
    const int port = free_port();
    ASSERT_EQ(Form1->session().dashboard().start("127.0.0.1", static_cast<std::uint16_t>(port), false), "");
    const QString journal = write_file("hourwatch.ini", "[info0]\nstart_time=10882\ntype=1\n");
    QFile::copy(STATUS_EXAMPLE, folder_.filePath("hourwatch_status.json"));
    open(journal);

    const std::string url = Form1->session().dashboard().urls().front();
    LoopbackClient client(static_cast<std::uint16_t>(port));
    client.send(request_text("GET", url.substr(url.find("/d/")) + "journal.json"));
    const std::optional<DashboardResponse> answer = client.answer();
    ASSERT_TRUE(answer);
    // The example status file is not fresh: the day still ends at its minute.
    EXPECT_EQ(answer->body(),
              R"({"from": 9446, "to": 10886, "entries": [{"start": 10882, "end": 10886, "activity": "drive"}]})");
    // A command line's start is not remembered.
    EXPECT_FALSE(load_dashboard_settings(Form1->session().settings_file()).serving);
}

}  // namespace

}  // namespace orvane
