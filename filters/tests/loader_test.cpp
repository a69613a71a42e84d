// The filters as the build pipeline loads them and offers them lines.
#include <gtest/gtest.h>

#include <cstring>

#include "filters/loader.h"

namespace {

using filters::LoadedFilter;
using filters::LoadResult;

extern "C" uint16_t cutting_filter(char* line, filters::FilterResult*) {
  // A filter from elsewhere may write zeros into the line it is given.
  line[0] = 0;
  return 0;
}

TEST(Loader, TheDeliveredNamesLoadAndUnknownOnesDoNot) {
  for (const char* name : {"msglint.dll", "msgintel.dll", "msgturbo.dll", "filter.dll",
                           "msgiar.dll", "msggcc.dll", "MSGGCC.DLL"}) {
    LoadedFilter f;
    ASSERT_EQ(filters::load_filter(name, &f), LoadResult::ok) << name;
    EXPECT_NE(f.check, nullptr);
    filters::free_filter(&f);
    EXPECT_EQ(f.check, nullptr);
  }
  LoadedFilter f;
  EXPECT_EQ(filters::load_filter("nothere.dll", &f), LoadResult::not_loadable);
}

// Each filter gets the line whole, also after one before it cut its copy; the first that
// recognises it answers.
TEST(Loader, EveryFilterSeesTheWholeLine) {
  LoadedFilter list[3];
  list[0].check = cutting_filter;
  ASSERT_EQ(filters::load_filter("filter.dll", &list[1]), LoadResult::ok);
  ASSERT_EQ(filters::load_filter("msggcc.dll", &list[2]), LoadResult::ok);
  filters::FilterResult r;
  EXPECT_EQ(filters::offer_line(list, 3, "main.c(12) : error C2065: x", &r), 1);
  EXPECT_STREQ(r.file, "main.c");
  EXPECT_EQ(filters::offer_line(list, 3, "main.c:12:3: error: y", &r), 2);
  EXPECT_STREQ(r.position, "12,3");
  EXPECT_EQ(filters::offer_line(list, 3, "gcc -c main.c", &r), -1);
  EXPECT_EQ(r.file[0], 0);
  for (LoadedFilter& f : list) filters::free_filter(&f);
}

// The pipeline stops at the first filter that recognises a line, so msggcc learns make's
// folders and the context lines before a message only from lines that the filters before it
// let through: behind all five classic filters it still sees them, and a message after them
// gets its folder and line offset.
TEST(Loader, MsggccBehindTheClassicFiltersStillSeesMakesAndGccsContextLines) {
  const char* names[] = {"msglint.dll", "msgintel.dll", "msgturbo.dll", "filter.dll", "msgiar.dll",
                         "msggcc.dll"};
  LoadedFilter list[6];
  for (size_t i = 0; i < 6; ++i) ASSERT_EQ(filters::load_filter(names[i], &list[i]), LoadResult::ok);
  filters::FilterResult r;
  for (const char* context :
       {"make[1]: Entering directory '/src/sub'", "In file included from a.h:3,",
        "                 from main.c:12:", "b.h: In function 'f':", "b.h: At top level:"})
    EXPECT_EQ(filters::offer_line(list, 6, context, &r), -1) << context;
  EXPECT_EQ(filters::offer_line(list, 6, "b.h:5:2: error: 'x' undeclared (first use in this function)", &r), 5);
  EXPECT_STREQ(r.file, "/src/sub/b.h");
  const unsigned offset = r.line_offset;  // the record is packed
  EXPECT_EQ(offset, 4u);
  for (LoadedFilter& f : list) filters::free_filter(&f);
}

}  // namespace
