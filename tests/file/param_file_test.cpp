/*
 * Saves and loads parameter files on a real disk and checks the bytes, the return values and what
 * the record holds afterwards. The fixture gives each test a folder, where the tests plant and
 * inspect raw bytes directly, so a fault in the writer cannot hide behind the reader. Reads start
 * from a record of unlikely values, so that a field the reader leaves alone can be told from one
 * it sets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "example_rocket.h"
#include "param_file.h"

namespace {

namespace fs = std::filesystem;

// Each field differs from the same field of the example rocket, so a read that skips one cannot
// pass for a full read.
RocketData Odd() {
  RocketData data;
  data.Cr = -1.0F;
  data.Ct = 1e-3F;
  data.S = 123.456F;
  data.Theta = -90.0F;
  data.Radius = 7.0F;
  data.NumFins = -5;
  data.Xt = 0.25F;
  data.Zt = 1e6F;
  data.NoseCp = 3.3F;
  return data;
}

// Compares bits, not values: 0 and -0 differ, and a NaN equals its own copy.
bool Same(const RocketData& a, const RocketData& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A folder of its own for each test, removed afterwards.
class ParamFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skarvel-file-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  static std::string Contents(const std::string& path) {
    // Binary, so that no line-end translation hides a byte.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next statement runs.
  static void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  fs::path dir_;
  RocketData rocket_;
};

TEST_F(ParamFile, RoundTripBitForBit) {
  const std::string path = Path("example.cpf");
  rocket_ = ExampleRocket();
  ASSERT_TRUE(WriteParamFile(path.c_str(), rocket_));
  EXPECT_TRUE(Same(rocket_, ExampleRocket()));  // writing changes nothing

  const std::string bytes = Contents(path);
  EXPECT_EQ(bytes, "2.500000 1.250000 2.000000 15.000000 0.490000 1.100000 14.750000 2.100000 3");
  EXPECT_EQ(fs::file_size(path), 75U);
  EXPECT_EQ(bytes.back(), '3');  // no line end

  rocket_ = Odd();
  ASSERT_TRUE(ReadParamFile(path.c_str(), rocket_));
  EXPECT_TRUE(Same(rocket_, ExampleRocket()));
}

TEST_F(ParamFile, OverwritingLeavesNothingOfTheOldFile) {
  const std::string path = Path("old.cpf");
  // Longer than the 73 bytes written over it, so a file not cut short would still end in nines.
  Put(path, std::string(300, '9'));
  rocket_ = RocketData{};
  ASSERT_TRUE(WriteParamFile(path.c_str(), rocket_));
  EXPECT_EQ(Contents(path), "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0");
}

TEST_F(ParamFile, ThePathIsTakenAsGiven) {
  rocket_ = ExampleRocket();
  ASSERT_TRUE(WriteParamFile(Path("rocket").c_str(), rocket_));
  EXPECT_TRUE(fs::exists(Path("rocket")));
  EXPECT_FALSE(fs::exists(Path("rocket.cpf")));
}

TEST_F(ParamFile, UnopenablePaths) {
  const std::string missing_folder = Path("no such folder/rocket.cpf");
  rocket_ = Odd();
  EXPECT_FALSE(WriteParamFile(missing_folder.c_str(), rocket_));
  EXPECT_FALSE(fs::exists(Path("no such folder")));
  EXPECT_FALSE(WriteParamFile(dir_.string().c_str(), rocket_));  // a folder
  EXPECT_FALSE(WriteParamFile("", rocket_));

  EXPECT_FALSE(ReadParamFile(missing_folder.c_str(), rocket_));
  EXPECT_FALSE(ReadParamFile(Path("missing.cpf").c_str(), rocket_));
  EXPECT_FALSE(ReadParamFile("", rocket_));
  EXPECT_TRUE(Same(rocket_, Odd()));
}

TEST_F(ParamFile, ReadingAnEmptyFileChangesNothing) {
  const std::string path = Path("empty.cpf");
  Put(path, "");
  rocket_ = Odd();
  // True although no number is found: the file opened and was read to its end.
  EXPECT_TRUE(ReadParamFile(path.c_str(), rocket_));
  EXPECT_TRUE(Same(rocket_, Odd()));
}

// The file is read through a buffer; numbers, cuts and the end mark must
// not care where its boundaries fall. Each file must read as its text does.
TEST_F(ParamFile, ReadsAsItsTextWhereverTheBufferEnds) {
  const std::string nine = "2.5 1.25 2 15 0.49 1.1 14.75 2.1 3";
  // A real takes at most 349 characters: 346 zeros and 123 fill the first, and the remaining 51
  // characters read as 45.
  const std::string long_run = std::string(346, '0') + "123" + std::string(49, '0') + "45";
  std::vector<std::string> texts;
  // These lengths start the text just before, at and after offset 4096, and just before 8192;
  // after 4094 spaces, the 5 of 2.5 lands on 4096.
  for (const std::size_t pad : {0U, 4090U, 4093U, 4094U, 4095U, 4096U, 4097U, 8190U, 8191U}) {
    const std::string spaces(pad, ' ');
    texts.push_back(spaces + nine);
    texts.push_back(spaces + long_run + " 7 8");
    texts.push_back(spaces + "1 2\x1A 3 4 5");
    texts.push_back(spaces + "1e");
    texts.push_back(spaces + "-");
  }
  const std::string path = Path("padded.cpf");
  for (const std::string& text : texts) {
    RocketData from_text = Odd();
    ReadParamText(text, from_text);
    Put(path, text);
    rocket_ = Odd();
    ASSERT_TRUE(ReadParamFile(path.c_str(), rocket_));
    EXPECT_TRUE(Same(rocket_, from_text)) << text.size() << " bytes: ..." << text.substr(text.size() - 20);
  }
  // And one of them spelled out: the 400-digit run straddling the buffer end.
  Put(path, std::string(4000, ' ') + long_run + " 7");
  rocket_ = Odd();
  ASSERT_TRUE(ReadParamFile(path.c_str(), rocket_));
  // The run covers offsets 4000 to 4399, and the first real is cut after 4348, so it spans offset
  // 4096.
  EXPECT_EQ(rocket_.Cr, 123.0F);
  EXPECT_EQ(rocket_.Ct, 45.0F);
  EXPECT_EQ(rocket_.S, 7.0F);
  EXPECT_EQ(rocket_.Theta, Odd().Theta);
}

TEST_F(ParamFile, AFullDiskIsReportedAsAFailedSave) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no always-full device to write to";
#else
  // The file opens, but nothing reaches the disk: Save must not claim success.
  rocket_ = ExampleRocket();
  // With buffered output the error may surface only when the bytes are flushed or the file is
  // closed.
  EXPECT_FALSE(WriteParamFile("/dev/full", rocket_));
#endif
}

}  // namespace
