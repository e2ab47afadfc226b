// The warning sounds: the Linux sound output against a recording stand-in for libcanberra and
// against the real one, and the two WAV files the plugin ships.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "fake_canberra.h"
#include "missing_tool.h"
#include "platform.h"
#include "scratch_directory.h"

using namespace hourwatch;

namespace {

const std::string sounds_folder = HOURWATCH_SOURCE_DIR "/sounds";
const std::string tac1 = sounds_folder + "/tac1.wav";
const std::string tac2 = sounds_folder + "/tac2.wav";

// The sound output loads the stand-in; the test reaches its record through the same library.
class SystemSoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        void* library = dlopen(FAKE_CANBERRA_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        const auto find_record = reinterpret_cast<FakeCanberraRecordFunction>(dlsym(library, "fake_canberra_record"));
        ASSERT_NE(find_record, nullptr);
        record = find_record();
        *record = FakeCanberraRecord{};
        set_sound_library(FAKE_CANBERRA_PATH);
    }

    void TearDown() override { set_sound_library(nullptr); }

    FakeCanberraRecord* record = nullptr;
};

TEST_F(SystemSoundTest, NewSoundReplacesTheOneStillPlaying)
{
    play_system_sound(tac1.c_str());
    play_system_sound(tac2.c_str());

    EXPECT_EQ(record->creates, 1);
    EXPECT_EQ(record->calls,
              "cancel 1\nplay 1 media.filename=" + tac1 + "\n" + "cancel 1\nplay 1 media.filename=" + tac2 + "\n");
}

TEST_F(SystemSoundTest, PathThatIsNoReadableFileGivesTheBell)
{
    ScratchDirectory scratch(false);
    ASSERT_EQ(mkfifo("pipe.wav", 0600), 0);
    for (const std::string& path : {sounds_folder + "/none.wav", sounds_folder, std::string("pipe.wav")}) {
        SCOPED_TRACE(path);
        record->calls.clear();

        play_system_sound(path.c_str());

        EXPECT_EQ(record->calls, "cancel 1\nplay 1 event.id=bell\n");
    }
}

TEST_F(SystemSoundTest, ContextThatCannotBeCreatedIsSilenceAndNotTriedAgain)
{
    record->fail_create = true;

    play_system_sound(tac1.c_str());
    play_system_sound(tac2.c_str());

    EXPECT_EQ(record->creates, 1);
    EXPECT_EQ(record->calls, "");
}

// The library is looked for once: when it appears later, sounds stay silent until the library
// is set again.
TEST_F(SystemSoundTest, MissingLibraryIsSilenceAndNotLookedForAgain)
{
    ScratchDirectory scratch(false);
    const std::string later = (scratch.path() / "libcanberra-later.so").string();
    set_sound_library(later.c_str());
    play_system_sound(tac1.c_str());

    std::filesystem::create_symlink(FAKE_CANBERRA_PATH, later);
    play_system_sound(tac1.c_str());
    EXPECT_EQ(record->creates, 0);
    EXPECT_EQ(record->calls, "");

    set_sound_library(later.c_str());
    play_system_sound(tac1.c_str());
    EXPECT_EQ(record->creates, 1);
    EXPECT_EQ(record->calls, "cancel 1\nplay 1 media.filename=" + tac1 + "\n");
}

// The real libcanberra returns at once and quietly, with or without a sound server or a sound card.
TEST(CanberraSoundTest, PlaysAFileAndTheBellWithoutFailing)
{
    void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        HOURWATCH_SKIP_WITHOUT_TOOL("libcanberra.so.0 is not installed (Debian package libcanberra0)");
    }
    set_sound_library(nullptr);

    play_system_sound(tac1.c_str());
    play_system_sound(tac2.c_str());
    play_system_sound((sounds_folder + "/none.wav").c_str());

    set_sound_library(nullptr);
}

// ---- The WAV files ----

uint32_t read_u32(const std::string& bytes, std::size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);  // little-endian, like the file
    return value;
}

uint16_t read_u16(const std::string& bytes, std::size_t at)
{
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each file is a plain PCM WAV any player takes: 16-bit mono at 22050 or 44100 Hz, 0.3 to 2 s.
TEST(SoundFileTest, WarningSoundsArePlainShortPcmWaves)
{
    for (const std::string& path : {tac1, tac2}) {
        SCOPED_TRACE(path);
        const std::string bytes = read_file(path);
        ASSERT_GE(bytes.size(), 44u);
        ASSERT_LT(bytes.size(), 200u * 1024);
        ASSERT_EQ(bytes.substr(0, 4), "RIFF");
        ASSERT_EQ(bytes.substr(8, 4), "WAVE");
        EXPECT_EQ(read_u32(bytes, 4), bytes.size() - 8);

        // The chunks after "WAVE": each an id, a size and its data, padded to an even size.
        bool format_seen = false;
        uint32_t sample_rate = 0;
        uint32_t data_size = 0;
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            const std::string id = bytes.substr(at, 4);
            const uint32_t size = read_u32(bytes, at + 4);
            ASSERT_LE(size, bytes.size() - at - 8) << id;
            if (id == "fmt ") {
                ASSERT_GE(size, 16u);
                EXPECT_EQ(read_u16(bytes, at + 8), 1) << "format: PCM";
                EXPECT_EQ(read_u16(bytes, at + 10), 1) << "channels";
                sample_rate = read_u32(bytes, at + 12);
                EXPECT_EQ(read_u32(bytes, at + 16), sample_rate * 2) << "bytes a second";
                EXPECT_EQ(read_u16(bytes, at + 20), 2) << "bytes a frame";
                EXPECT_EQ(read_u16(bytes, at + 22), 16) << "bits a sample";
                format_seen = true;
            } else if (id == "data") {
                ASSERT_TRUE(format_seen) << "data before fmt";
                data_size = size;
            }
            at += 8 + size + size % 2;
        }
        ASSERT_TRUE(format_seen);
        EXPECT_TRUE(sample_rate == 22050 || sample_rate == 44100) << sample_rate;
        ASSERT_NE(data_size, 0u);
        EXPECT_EQ(data_size % 2, 0u);
        const double seconds = static_cast<double>(data_size) / (sample_rate * 2.0);
        EXPECT_GE(seconds, 0.3);
        EXPECT_LE(seconds, 2.0);
    }
    EXPECT_NE(read_file(tac1), read_file(tac2));
}

}  // namespace
