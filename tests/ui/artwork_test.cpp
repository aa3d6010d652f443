// The title picture and the fin diagram as the program loads them: format,
// size, colours, and where the drawing puts what the dialog's labels name.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "bitmap_file.h"

namespace {

// The build has to define SKARVEL_UI_DIR as a string holding the pictures' folder, without a
// trailing slash.
const std::string kUiDir = SKARVEL_UI_DIR;

// Reports an unreadable picture as a non-fatal failure and returns an empty bitmap, because
// gtest's fatal assertions need a function that returns void. Tests that look at pixels therefore
// assert the number of indexes first.
PaletteBitmap Load(const char* name) {
  auto bmp = ReadPaletteBitmap(kUiDir + "/" + name);
  if (!bmp) {
    ADD_FAILURE() << "cannot read " << name << " as a palette bitmap";
    return {};
  }
  return *bmp;
}

// Each picture is read once for all the tests that look at it.
const PaletteBitmap& Picture(const std::string& name) {
  static std::map<std::string, PaletteBitmap> loaded;
  auto found = loaded.find(name);
  // A failed load is kept too: the read error appears once, in the first test that asks, and later
  // tests in the same process fail on their own size checks. References stay valid while other
  // pictures are added, as map nodes do not move.
  if (found == loaded.end()) found = loaded.emplace(name, Load(name.c_str())).first;
  return found->second;
}

// Exact, unlike the colour tests for the title picture: one step off pure black is not black.
bool IsBlack(Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; }
bool IsWhite(Rgb c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// Counts the pixels of the rectangle [x0, x1] x [y0, y1] for which `test` holds.
template <class Test>
int Count(const PaletteBitmap& bmp, int x0, int y0, int x1, int y1, Test test) {
  // Both corners belong to the rectangle, so the last column is width - 1 and a single row has y0
  // equal to y1. No bounds are checked here; callers keep the corners inside the picture.
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += test(bmp.Colour(x, y)) ? 1 : 0;
  return n;
}

// ------------------------------------------------------------ fin diagram

class FinDiagram : public ::testing::Test {
 protected:
  static const PaletteBitmap& Fins() { return Picture("fins.bmp"); }
};

TEST_F(FinDiagram, Is133By123WithASixteenColourPalette) {
  const PaletteBitmap& bmp = Fins();
  EXPECT_EQ(bmp.width, 133);
  EXPECT_EQ(bmp.height, 123);
  EXPECT_EQ(bmp.bitsPerPixel, 4);
  EXPECT_EQ(bmp.compression, 0U);
  // Four bits can index 16 entries, but a file may store fewer, so this is an upper limit and not
  // an exact count.
  EXPECT_LE(bmp.palette.size(), 16U);
}

TEST_F(FinDiagram, UsesOnlyBlackAndWhite) {
  const PaletteBitmap& bmp = Fins();
  // 133 x 123 = 16359 pixels. The assertion ends the test before any pixel is looked up when the
  // picture did not load or has another size.
  ASSERT_EQ(bmp.indexes.size(), 133U * 123U);
  int black = 0;
  int white = 0;
  for (int y = 0; y < bmp.height; ++y) {
    for (int x = 0; x < bmp.width; ++x) {
      const Rgb c = bmp.Colour(x, y);
      // Fatal, so the first stray colour ends the test with its place instead of reporting
      // thousands of pixels.
      ASSERT_TRUE(IsBlack(c) || IsWhite(c)) << "pixel " << x << "," << y;
      (IsBlack(c) ? black : white) += 1;
    }
  }
  // Black lines on a white ground.
  EXPECT_GT(white, 4 * black);
  // Every pixel is black or white by now, so together with the check above this allows 501 to 3271
  // black pixels of the 16359.
  EXPECT_GT(black, 500);
}

// An area of the fin diagram and what it must hold; the corners are inclusive, as Count takes
// them, and rows count from the top.
struct Region {
  const char* what;
  int x0, y0, x1, y1;
  // The choice decides how the black pixels are judged: all of the area, none of it, or at least
  // three.
  enum { kAllBlack, kAllWhite, kSomeBlack } expect;
};

// Pixel places are those of the fin's side view; "some black" regions hold
// a label or cross a thin slanted line.
constexpr Region kFinRegions[] = {
    {"root chord, rows 83-86 from column 3", 3, 83, 96, 86, Region::kAllBlack},
    {"nothing left of the root chord", 0, 78, 1, 92, Region::kAllWhite},
    {"tip chord, rows 47-50", 67, 47, 113, 50, Region::kAllBlack},
    {"gap between tip chord and its label", 60, 44, 120, 46, Region::kAllWhite},
    {"gap between root chord and its label", 0, 87, 132, 92, Region::kAllWhite},
    {"nothing below the Cr label", 0, 104, 132, 122, Region::kAllWhite},
    {"label Cr below the root chord's middle", 45, 93, 57, 102, Region::kSomeBlack},
    {"label Ct above the tip chord", 88, 34, 99, 43, Region::kSomeBlack},
    {"label Xt above the leading edge", 25, 52, 37, 61, Region::kSomeBlack},
    {"label S within the span arrow", 122, 61, 128, 70, Region::kSomeBlack},
    {"theta between perpendicular and mid-chord line", 57, 58, 66, 67, Region::kSomeBlack},
    {"leading edge, crossing column 34", 34, 64, 34, 70, Region::kSomeBlack},
    {"trailing edge, crossing row 66", 100, 66, 108, 66, Region::kSomeBlack},
    {"inside the fin, between its lines", 84, 62, 94, 78, Region::kAllWhite},
    {"span extension at the tip chord, row 47", 115, 47, 131, 47, Region::kAllBlack},
    {"span extension at the root chord, row 86", 98, 86, 131, 86, Region::kAllBlack},
    {"extension lines end at column 131", 132, 0, 132, 122, Region::kAllWhite},
    {"span arrow shaft above S", 125, 48, 125, 58, Region::kAllBlack},
    {"span arrow shaft below S", 125, 73, 125, 85, Region::kAllBlack},
    {"span arrow is thin beside its shaft", 116, 54, 122, 58, Region::kAllWhite},
    {"perpendicular, column 53 from row 11", 53, 11, 53, 82, Region::kAllBlack},
    {"perpendicular starts at row 11", 0, 0, 132, 10, Region::kAllWhite},
    {"perpendicular is thin", 50, 11, 52, 45, Region::kAllWhite},
    {"mid-chord line near its foot", 60, 73, 64, 78, Region::kSomeBlack},
    {"mid-chord line near the tip chord", 79, 56, 83, 61, Region::kSomeBlack},
};

TEST_F(FinDiagram, DrawsEachPartInItsPlace) {
  const PaletteBitmap& bmp = Fins();
  ASSERT_EQ(bmp.indexes.size(), 133U * 123U);
  for (const Region& r : kFinRegions) {
    // The + 1 is there because both ends count: the tip chord, columns 67 to 113 and rows 47 to
    // 50, is 47 x 4 = 188 pixels.
    const int area = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
    // Counting black is enough for the white regions too, because UsesOnlyBlackAndWhite
    // establishes that a pixel which is not black is white.
    const int black = Count(bmp, r.x0, r.y0, r.x1, r.y1, IsBlack);
    switch (r.expect) {
      case Region::kAllBlack: EXPECT_EQ(black, area) << r.what; break;
      case Region::kAllWhite: EXPECT_EQ(black, 0) << r.what; break;
      // Three pixels are enough to show that a label or line is there without fixing its shape;
      // the narrowest such region, column 34 from row 64 to 70, has only seven.
      case Region::kSomeBlack: EXPECT_GE(black, 3) << r.what; break;
    }
  }
}

// ---------------------------------------------------------- title picture

class TitlePicture : public ::testing::Test {
 protected:
  static const PaletteBitmap& Rocket() { return Picture("rocket.bmp"); }
};

// A colour of 150, 170, 190 passes: blue leads red by 40, the spread is 40 and the lowest part is
// 150. White and neutral greys fail, as their blue does not exceed their red by 16.
bool IsSky(Rgb c) {
  const int lo = std::min({c.r, c.g, c.b});
  const int hi = std::max({c.r, c.g, c.b});
  // Greyish blue: blue ahead of red, not saturated, not dark.
  return c.b >= c.r + 16 && c.b >= c.g && hi - lo <= 72 && lo >= 90;
}
// The low green limit keeps this apart from IsYellow, which needs green above 130, so no pixel
// counts as both.
bool IsRed(Rgb c) { return c.r > 140 && c.g < 70 && c.b < 80; }
// The stricter of the two dark tests: whatever passes here passes IsDark as well. Neither can
// overlap with IsSky, which needs every part to be at least 90.
bool IsLetterBlack(Rgb c) { return std::max({c.r, c.g, c.b}) < 40; }
bool IsDark(Rgb c) { return std::max({c.r, c.g, c.b}) < 90; }
bool IsYellow(Rgb c) { return c.r > 180 && c.g > 130 && c.b < 110; }

TEST_F(TitlePicture, Is259By355With256Colours) {
  const PaletteBitmap& bmp = Rocket();
  EXPECT_EQ(bmp.width, 259);
  EXPECT_EQ(bmp.height, 355);
  EXPECT_EQ(bmp.bitsPerPixel, 8);
  EXPECT_EQ(bmp.compression, 0U);
  EXPECT_EQ(bmp.palette.size(), 256U);
  // Collects the palette indexes in use, not the colours, so two entries of equal colour count as
  // two.
  const std::set<int> used(bmp.indexes.begin(), bmp.indexes.end());
  EXPECT_GT(used.size(), 64U) << "a picture, not a handful of flat colours";
}

TEST_F(TitlePicture, SkyReachesEveryEdge) {
  const PaletteBitmap& bmp = Rocket();
  ASSERT_EQ(bmp.indexes.size(), 259U * 355U);
  // Each count must equal the full length of its edge, so a single pixel of another colour fails
  // it. The corners are looked at twice, once with a row and once with a column.
  EXPECT_EQ(Count(bmp, 0, 0, 258, 0, IsSky), 259) << "top row";
  EXPECT_EQ(Count(bmp, 0, 354, 258, 354, IsSky), 259) << "bottom row";
  EXPECT_EQ(Count(bmp, 0, 0, 0, 354, IsSky), 355) << "left column";
  EXPECT_EQ(Count(bmp, 258, 0, 258, 354, IsSky), 355) << "right column";
  // Half of 91945 pixels, rounded down, is 45972, so the sky needs at least 45973.
  EXPECT_GT(Count(bmp, 0, 0, 258, 354, IsSky), 259 * 355 / 2);
}

TEST_F(TitlePicture, RedParachuteAtTheUpperLeft) {
  const PaletteBitmap& bmp = Rocket();
  ASSERT_EQ(bmp.indexes.size(), 259U * 355U);
  const int red = Count(bmp, 0, 0, 258, 354, IsRed);
  // Keeps the next check from holding trivially: with no red at all, both of its counts would be
  // zero.
  EXPECT_GT(red, 1000);
  // The box is part of the whole picture, so equal counts mean that no red pixel lies outside
  // columns 0 to 129 and rows 0 to 119.
  EXPECT_EQ(Count(bmp, 0, 0, 129, 119, IsRed), red) << "all red lies in the upper left";
}

TEST_F(TitlePicture, TitleInBlackAcrossTheMiddle) {
  const PaletteBitmap& bmp = Rocket();
  ASSERT_EQ(bmp.indexes.size(), 259U * 355U);
  EXPECT_GT(Count(bmp, 0, 140, 258, 199, IsLetterBlack), 2000);
  // Wide letters: black near both sides of the middle band.
  EXPECT_GT(Count(bmp, 0, 140, 60, 199, IsLetterBlack), 200);
  // The strips at the two sides are 61 and 69 columns wide and each needs its own share, so
  // lettering bunched in the centre fails even if the total above is met.
  EXPECT_GT(Count(bmp, 190, 140, 258, 199, IsLetterBlack), 200);
  EXPECT_EQ(Count(bmp, 0, 0, 258, 120, IsLetterBlack), 0) << "nothing black above the title";
}

TEST_F(TitlePicture, TwoSmallerLinesBeneathTheTitle) {
  const PaletteBitmap& bmp = Rocket();
  ASSERT_EQ(bmp.indexes.size(), 259U * 355U);
  // Rows with lettering between the title and the rocket, in the columns
  // the cord does not cross: two runs of rows, with a gap between them.
  int runs = 0;
  // Counts the rows with lettering in both runs together; the gap between them is left out.
  int rows = 0;
  bool inRun = false;
  // Columns 64 to 150 are scanned row by row, and one dark pixel is enough to make a row count as
  // lettering.
  for (int y = 202; y <= 250; ++y) {
    const bool lettering = Count(bmp, 64, y, 150, y, IsDark) > 0;
    // A run is counted at its first row only. Lettering in rows 205 to 212 and 220 to 227, for
    // example, would give 2 runs and 16 rows.
    if (lettering && !inRun) ++runs;
    rows += lettering ? 1 : 0;
    inRun = lettering;
  }
  EXPECT_EQ(runs, 2);
  EXPECT_GE(rows, 14) << "two lines of lettering, each several rows high";
  // With the check above, the two lines may take 14 to 39 of the 49 rows scanned.
  EXPECT_LT(rows, 40);
}

TEST_F(TitlePicture, RocketWithFinsAtTheLowerRight) {
  const PaletteBitmap& bmp = Rocket();
  ASSERT_EQ(bmp.indexes.size(), 259U * 355U);
  const int tube = Count(bmp, 0, 0, 258, 354, IsYellow);
  EXPECT_GT(tube, 300);
  // Compared with the total over the whole picture, as for the parachute: one yellow pixel
  // elsewhere makes the counts differ.
  EXPECT_EQ(Count(bmp, 150, 220, 258, 354, IsYellow), tube) << "the body tube lies in the lower right";
  // Only a minimum inside the corner box, because the lettering further up is dark too and a
  // comparison with the whole picture would fail.
  EXPECT_GT(Count(bmp, 170, 280, 258, 354, IsDark), 400) << "dark fins near the corner";
}

}  // namespace
