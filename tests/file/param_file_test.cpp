#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "example_rocket.h"
#include "param_file.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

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

bool Same(const RocketData& a, const RocketData& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class ParamFile : public ScratchFolder {
 protected:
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

// The C runtimes name some failures differently: a folder, and a path
// through a file, which Windows calls missing.
#ifdef _WIN32
constexpr int kFolderError = EACCES;
constexpr int kThroughAFileError = ENOENT;
#else
constexpr int kFolderError = EISDIR;
constexpr int kThroughAFileError = ENOTDIR;
#endif

// Neither writing nor reading can use these; the reason comes back with the
// failure, and nothing is made or changed.
TEST_F(ParamFile, UnopenablePaths) {
  Put(Path("file"), "1 2 3");
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {Path("no such folder/rocket.cpf"), ENOENT},
      {Path("file/rocket.cpf"), kThroughAFileError},
      {dir_.string(), kFolderError},  // a folder (natively it opens, but reading it fails)
      {"", ENOENT},
  };
  for (const Case& c : cases) {
    rocket_ = Odd();
    int error = 0;
    EXPECT_FALSE(WriteParamFile(c.path.c_str(), rocket_, &error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    error = 0;
    EXPECT_FALSE(ReadParamFile(c.path.c_str(), rocket_, &error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_TRUE(Same(rocket_, Odd())) << c.path;
  }
  int error = 0;
  EXPECT_FALSE(ReadParamFile(Path("missing.cpf").c_str(), rocket_, &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(Names(), std::vector<std::string>{"file"});
  EXPECT_EQ(Contents(Path("file")), "1 2 3");
}

// Another program reading the file (on Windows: without letting it be
// replaced) does not stop a save.
TEST_F(ParamFile, AFileHeldOpenByAReaderStillSaves) {
  const std::string path = Path("open.cpf");
  Put(path, "1 2 3");
  std::ifstream reader(path, std::ios::binary);
  ASSERT_TRUE(reader.is_open());
  rocket_ = ExampleRocket();
  EXPECT_TRUE(WriteParamFile(path.c_str(), rocket_));
  reader.close();
  EXPECT_EQ(Contents(path), kExampleRocketText);
  EXPECT_EQ(Names(), std::vector<std::string>{"open.cpf"});
}

TEST_F(ParamFile, ReadingAnEmptyFileChangesNothing) {
  const std::string path = Path("empty.cpf");
  Put(path, "");
  rocket_ = Odd();
  EXPECT_TRUE(ReadParamFile(path.c_str(), rocket_));
  EXPECT_TRUE(Same(rocket_, Odd()));
}

// The file is read through a buffer; numbers, cuts and the end mark must
// not care where its boundaries fall. Each file must read as its text does.
TEST_F(ParamFile, ReadsAsItsTextWhereverTheBufferEnds) {
  const std::string nine = "2.5 1.25 2 15 0.49 1.1 14.75 2.1 3";
  const std::string long_run = std::string(346, '0') + "123" + std::string(49, '0') + "45";
  std::vector<std::string> texts;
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
  EXPECT_EQ(rocket_.Cr, 123.0F);
  EXPECT_EQ(rocket_.Ct, 45.0F);
  EXPECT_EQ(rocket_.S, 7.0F);
  EXPECT_EQ(rocket_.Theta, Odd().Theta);
}

}  // namespace
