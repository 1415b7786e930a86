#include "platform/host.h"
#include "platform/winrt.h"
#include "test_faults.h"
#include "test_temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

int Entries(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// Whole-file writes: what stands under the name afterwards.
int Write_Text(const std::string& path, const std::string& text, bool complete = true) {
  return Plat_Write_Whole_File(path.c_str(), "w", [&](FILE* f) {
    std::fputs(text.c_str(), f);
    return complete ? 0 : 1;
  });
}

TEST(Winrt, PathsTakeBothSeparatorsAndAnyCase) {
  Test_Temp_Dir dir;
  std::filesystem::create_directories(dir / "Data/NAD");
  dir.Write("Data/NAD/NadSets.def", "x");
  std::string wanted = dir / "Data/NAD/NadSets.def";
  std::string windows = dir.path() + "\\DATA\\nad\\NADSETS.DEF";
  EXPECT_EQ(Plat_Native_Path(windows.c_str()), wanted);
  EXPECT_EQ(Plat_File_Exists(windows.c_str()), 1);
  FILE* f = Plat_Fopen(windows.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // A new file keeps its name; its folder is found whatever the case.
  std::string fresh = dir.path() + "\\data\\Neu.TXT";
  EXPECT_EQ(Plat_Native_Path(fresh.c_str()), dir / "Data/Neu.TXT");
  EXPECT_EQ(Plat_File_Exists((dir.path() + "/nothing/here").c_str()), 0);
}

// A folder is listed once: what the run writes, renames and removes itself
// stays known, a name another process adds later is found as written only.
TEST(Winrt, FolderIsListedOnceAndKeptCurrent) {
  Test_Temp_Dir dir;
  dir.Write("Pos1_01.INP", "x");
  const std::string d = dir.path() + "/";
  EXPECT_EQ(Plat_Native_Path((d + "POS1_01.inp").c_str()), d + "Pos1_01.INP");  // lists
  EXPECT_EQ(Plat_Native_Path((d + "pos1_01.OLI").c_str()), d + "pos1_01.OLI");  // not there

  // Written, renamed and removed by the run: known without a new listing.
  FILE* f = Plat_Fopen((d + "Pos1_01.TMP").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(Plat_Native_Path((d + "POS1_01.TMP").c_str()), d + "Pos1_01.TMP");
  ASSERT_EQ(Plat_Rename((d + "pos1_01.tmp").c_str(), (d + "Pos1_01.OLI").c_str()), 0);
  EXPECT_EQ(Plat_Native_Path((d + "POS1_01.oli").c_str()), d + "Pos1_01.OLI");
  EXPECT_EQ(Plat_File_Exists((d + "POS1_01.TMP").c_str()), 0);
  ASSERT_EQ(Plat_Remove((d + "pos1_01.oli").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(d + "Pos1_01.OLI"));
  EXPECT_EQ(Plat_File_Exists((d + "POS1_01.OLI").c_str()), 0);
  char temp[261];
  ASSERT_EQ(GetTempFileNameA(dir.path().c_str(), "TMP", 0, temp), 1u);
  const std::string made = std::filesystem::path(temp).filename().string();
  std::string upper = made;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string lower = made;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(Plat_Native_Path((d + (lower == made ? upper : lower)).c_str()), d + made);

  // Added by another process after the listing: as written only.
  dir.Write("Pos2_01.INP", "y");
  EXPECT_EQ(Plat_File_Exists((d + "Pos2_01.INP").c_str()), 1);
  EXPECT_EQ(Plat_Native_Path((d + "POS2_01.INP").c_str()), d + "POS2_01.INP");
}

// A file that may well be absent (a position's header, a user's own set),
// a folder asked for and the target of a whole-file write are looked up as
// written, in lower and in upper case, never by listing the folder: a name
// another process adds afterwards in mixed case is found by the first
// listing, which comes only with a look-up of an ordinary path.
TEST(Winrt, OptionalFilesAreFoundWithoutListingTheirFolder) {
  Test_Temp_Dir dir;
  std::filesystem::create_directories(dir / "Nads");
  std::filesystem::create_directories(dir / "work");
  for (const char* name : {"Nads/1.NAD", "Plain", "work/hdr_01.txt", "work/HDR_02.TXT",
                           "work/Mixed_03.Txt", "work/Pos1_05.txt", "work/pos1_06.TXT",
                           "work/POS1_07.txt", "Nads/3.nad"})
    dir.Write(name, name);
  EXPECT_EQ(Plat_Folder_Exists((dir.path() + "\\Nads").c_str()), 1);
  EXPECT_EQ(Plat_Folder_Exists((dir.path() + "/NADS/").c_str()), 1);
  EXPECT_EQ(Plat_Folder_Exists((dir / "Plain").c_str()), 1);
  EXPECT_EQ(Plat_Folder_Exists((dir / "Missing").c_str()), 0);
  EXPECT_EQ(Plat_Folder_Exists((dir / "work").c_str()), 1);

  struct Case {
    const char* asked;
    const char* found;  // the bytes read, or null when absent
  };
  const Case cases[] = {
      {"Nads/1.nad", "Nads/1.NAD"},     {"NADS/2.NAD", nullptr},
      {"work/HDR_01.TXT", "work/hdr_01.txt"}, {"work/hdr_02.txt", "work/HDR_02.TXT"},
      {"work/Hdr_01.Txt", "work/hdr_01.txt"}, {"work/MIXED_03.TXT", nullptr},
      {"work/none_01.TXT", nullptr},
      // The stem and the extension each as written, in lower and in upper case.
      {"work/Pos1_05.TXT", "work/Pos1_05.txt"}, {"work/Pos1_06.TXT", "work/pos1_06.TXT"},
      {"work/Pos1_07.TXT", "work/POS1_07.txt"},
      {"NADS/3.NAD", "Nads/3.nad"},
  };
  for (const Case& c : cases) {
    FILE* f = Plat_Fopen_Optional((dir / c.asked).c_str(), "r");
    std::string bytes = "left over";
    errno = 0;
    const int read = Plat_Read_Optional_File((dir / c.asked).c_str(), &bytes);
    if (c.found) {
      ASSERT_NE(f, nullptr) << c.asked;
      std::fclose(f);
      EXPECT_EQ(read, 1) << c.asked;
      EXPECT_EQ(bytes, c.found) << c.asked;
    } else {
      EXPECT_EQ(f, nullptr) << c.asked;
      EXPECT_EQ(read, 0) << c.asked;
      EXPECT_EQ(errno, ENOENT) << c.asked;
      EXPECT_TRUE(bytes.empty()) << c.asked;
    }
  }
  // A new target is written under its name; an existing one in lower or
  // upper case is replaced under the name it has.
  const std::string w = dir / "work/";
  EXPECT_EQ(Write_Text(w + "NEW_01.OLI", "neu"), 0);
  EXPECT_EQ(Write_Text(w + "hdr_02.txt", "zwei"), 0);
  EXPECT_EQ(dir.Read("work/NEW_01.OLI"), "neu");
  EXPECT_EQ(dir.Read("work/HDR_02.TXT"), "zwei");
  EXPECT_FALSE(dir.Exists("work/hdr_02.txt"));

  // None of this listed the folder: a name added now is found by the
  // first listing, which later optional look-ups use as well.
  dir.Write("work/Late_04.Txt", "spaet");
  EXPECT_EQ(Plat_Native_Path((w + "LATE_04.TXT").c_str()), w + "Late_04.Txt");
  std::string bytes;
  EXPECT_EQ(Plat_Read_Optional_File((w + "mixed_03.TXT").c_str(), &bytes), 1);
  EXPECT_EQ(bytes, "work/Mixed_03.Txt");
}

// Of names that differ in case only, the first in sorted order, at the
// first look-up in a folder (the listing searched through) as at every later
// one (the listing's table).
TEST(Winrt, NamesDifferingInCaseOnlyGiveTheFirstInSortedOrder) {
  Test_Temp_Dir dir;
  for (const char* name : {"pos_01.Oli", "Pos_01.OLI", "POS_01.oli", "other.txt"})
    dir.Write(name, "x");
  const std::string d = dir.path() + "/";
  for (const char* asked : {"POS_01.OLI", "pos_01.oLi", "pOS_01.OLI"})
    EXPECT_EQ(Plat_Native_Path((d + asked).c_str()), d + "POS_01.oli") << asked;
  EXPECT_EQ(Plat_Native_Path((d + "OTHER.TXT").c_str()), d + "other.txt");
  EXPECT_EQ(Plat_Native_Path((d + "missing.txt").c_str()), d + "missing.txt");
}

// A whole file read at once: every length around the reading piece (32 KB)
// comes back byte for byte, found as Plat_Fopen finds it.
TEST(Winrt, WholeFileIsReadToItsEnd) {
  Test_Temp_Dir dir;
  std::filesystem::create_directories(dir / "Data/NAD");
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4097}, std::size_t{32767},
                           std::size_t{32768}, std::size_t{32769}, std::size_t{65536},
                           std::size_t{100000}}) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    dir.Write("Data/NAD/Sets.val", text);
    std::string bytes = "left over";
    EXPECT_EQ(Plat_Read_File((dir.path() + "\\DATA\\nad\\SETS.VAL").c_str(), &bytes), 1) << size;
    EXPECT_TRUE(bytes == text) << size;
  }
  // Missing (also its folder) and a folder under the name.
  std::string bytes = "left over";
  errno = 0;
  EXPECT_EQ(Plat_Read_File((dir / "Data/NAD/none.val").c_str(), &bytes), 0);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(Plat_Read_File((dir / "Nothing/here.val").c_str(), &bytes), 0);
  EXPECT_EQ(errno, ENOENT);
  // A folder, a device or a pipe is no file: refused unopened, never waited for.
  EXPECT_EQ(Plat_Read_File((dir / "Data/NAD").c_str(), &bytes), 0);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(Plat_Read_File("/dev/zero", &bytes), 0);
  EXPECT_EQ(errno, kPlatNotAFileErrno);
  ASSERT_EQ(::mkfifo((dir / "Data/pipe").c_str(), 0644), 0);
  EXPECT_EQ(Plat_Read_File((dir / "Data/pipe").c_str(), &bytes), 0);
  EXPECT_EQ(errno, kPlatNotAFileErrno);
  EXPECT_EQ(Plat_Fopen((dir / "Data/pipe").c_str(), "r"), nullptr);
  EXPECT_EQ(errno, kPlatNotAFileErrno);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(Plat_Read_File(nullptr, &bytes), 0);
}

// A file larger than the bound is refused unopened; one that says it is
// empty and never ends (a file of /proc behind a link) is read up to the
// bound only: as a whole, and as a stream to read, whose next read fails.
TEST(Winrt, WholeFileReadsStopAtTheBoundWhateverTheSizeSaid) {
  Test_Temp_Dir dir;
  dir.Write("sparse.dat", "");
  std::filesystem::resize_file(dir / "sparse.dat", kPlatMaxReadBytes + 1);
  std::string bytes = "left over";
  errno = 0;
  EXPECT_EQ(Plat_Read_File((dir / "sparse.dat").c_str(), &bytes), 0);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(Plat_Fopen((dir / "sparse.dat").c_str(), "r"), nullptr);
  EXPECT_EQ(errno, EFBIG);
  // Exactly at the bound: its end is read as the end.
  std::filesystem::resize_file(dir / "sparse.dat", kPlatMaxReadBytes);
  FILE* whole = Plat_Fopen((dir / "sparse.dat").c_str(), "rb");
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(std::fseek(whole, kPlatMaxReadBytes - 8, SEEK_SET), 0);
  char end[16];
  EXPECT_EQ(std::fread(end, 1, sizeof end, whole), 8u);
  EXPECT_TRUE(std::feof(whole));
  EXPECT_FALSE(std::ferror(whole));
  std::fclose(whole);

  std::filesystem::create_symlink("/proc/self/pagemap", dir / "pagemap.dat");
  // Read whole, it fails at the bound at the latest (pagemap may refuse a
  // read of its own before).
  EXPECT_NE(Plat_Read_File((dir / "pagemap.dat").c_str(), &bytes), 1);
  EXPECT_LE(static_cast<long long>(bytes.size()), kPlatMaxReadBytes);
  bytes = std::string();
  FILE* stream = Plat_Fopen((dir / "pagemap.dat").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(std::fseek(stream, kPlatMaxReadBytes - 8, SEEK_SET), 0);
  char tail[16];
  EXPECT_EQ(std::fread(tail, 1, 8, stream), 8u);
  errno = 0;
  EXPECT_EQ(std::fread(tail, 1, 8, stream), 0u);
  EXPECT_TRUE(std::ferror(stream));
  EXPECT_EQ(errno, EFBIG);
  std::fclose(stream);
}

// A regular file read whole up to a limit: every length around the small
// read that finds the end comes back byte for byte, a file one byte over
// the limit is too large, and a file of /proc, which says it is empty, is
// read to its end or stops one byte past the limit.
TEST(Winrt, RegularFileIsReadWholeUpToItsLimit) {
  Test_Temp_Dir dir;
  const struct {
    std::size_t size;
    long long limit;
    Plat_Read_Status status;
  } cases[] = {{0, 0, Plat_Read_Status::Read},           {1, 0, Plat_Read_Status::Too_Large},
               {4096, 4096, Plat_Read_Status::Read},     {4097, 4096, Plat_Read_Status::Too_Large},
               {4097, 1 << 20, Plat_Read_Status::Read},  {65537, 1 << 20, Plat_Read_Status::Read},
               {100000, 100000, Plat_Read_Status::Read}, {100001, 100000, Plat_Read_Status::Too_Large}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    std::string text(c.size, '\0');
    for (std::size_t i = 0; i < c.size; ++i) text[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    dir.Write("list.OLI", text);
    std::string bytes = "left over";
    EXPECT_EQ(Plat_Read_Regular_File((dir / "list.OLI").c_str(), c.limit, &bytes, nullptr), c.status);
    EXPECT_TRUE(bytes == (c.status == Plat_Read_Status::Read ? text : std::string()));
  }
  // /proc/self/maps says 0 and holds a line per mapping (kilobytes).
  std::string maps;
  struct stat said {};
  ASSERT_EQ(Plat_Read_Regular_File("/proc/self/maps", 1 << 24, &maps, nullptr, &said),
            Plat_Read_Status::Read);
  EXPECT_EQ(said.st_size, 0);
  EXPECT_GT(maps.size(), 1000u);
  EXPECT_EQ(maps.back(), '\n');
  EXPECT_NE(maps.find("[stack]"), std::string::npos);
  std::string cut = "left over";
  EXPECT_EQ(Plat_Read_Regular_File("/proc/self/maps", 100, &cut, nullptr),
            Plat_Read_Status::Too_Large);
  EXPECT_TRUE(cut.empty());
}

TEST(Winrt, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    int match;
  };
  const Case cases[] = {
      {"*.*", "README", 1},        {"*.TMP", "pos1_03.tmp", 1}, {"POS1_0?.INP", "pos1_07.inp", 1},
      {"POS1_0?.INP", "pos1_7.inp", 0}, {"*_01.*", "x_01.OLI", 1},  {"*_01.*", "x_02.OLI", 0},
      {"a*b*c", "aXbYbZc", 1},     {"a*b*c", "aXbYbZ", 0},       {"*", "", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Plat_Wildcard_Match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Winrt, DirectoryWalkFindsFilesOrFolders) {
  Test_Temp_Dir dir;
  dir.Write("POS1_01.INP", "");
  dir.Write("pos1_02.inp", "");
  dir.Write("POS1_01.OLI", "");
  std::filesystem::create_directories(dir / "POS1_03.INP");  // a folder of that name
  DOSFindData data;
  std::vector<std::string> names;
  int h = DOSFindFirstFile((dir.path() + "\\POS1_*.INP").c_str(), &data);
  ASSERT_GT(h, 0);
  do names.push_back(data.name);
  while (DOSFindNext(h, &data));
  DOSFindClose(h);
  EXPECT_EQ(names, (std::vector<std::string>{"POS1_01.INP", "pos1_02.inp"}));
  h = DOSFindFirstDirectory((dir / "*").c_str(), &data);
  ASSERT_GT(h, 0);
  EXPECT_STREQ(data.name, "POS1_03.INP");
  EXPECT_EQ(data.is_directory, 1);
  EXPECT_EQ(DOSFindNext(h, &data), 0);
  DOSFindClose(h);
  EXPECT_EQ(DOSFindFirstFile((dir / "*.XYZ").c_str(), &data), 0);
}

TEST(Winrt, TempFileNamesAreFreshFilesInTheFolder) {
  Test_Temp_Dir dir;
  char a[261], b[261];
  ASSERT_NE(GetTempFileNameA(dir.path().c_str(), "JOV_", 0, a), 0u);
  ASSERT_NE(GetTempFileNameA(dir.path().c_str(), "JOV", 0, b), 0u);
  EXPECT_STRNE(a, b);
  std::string name = std::filesystem::path(a).filename().string();
  EXPECT_EQ(name.substr(0, 3), "JOV");
  EXPECT_EQ(name.size(), 3u + 6u + 4u);
  EXPECT_EQ(name.substr(9), ".TMP");
  EXPECT_TRUE(std::filesystem::exists(a));
  // Renamed over a user's file later, so it carries ordinary permissions.
  const mode_t mask = ::umask(022);
  char c[261];
  ASSERT_NE(GetTempFileNameA(dir.path().c_str(), "JOV", 0, c), 0u);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(c, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_NE(DeleteFileA(a), 0);
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_EQ(GetTempFileNameA((dir / "missing").c_str(), "JOV", 0, a), 0u);
}

mode_t Mode_Of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(Winrt, WholeFileReplacesOnlyWhenCompleteAndKeepsTheMode) {
  Test_Temp_Dir dir;
  const mode_t mask = ::umask(022);
  EXPECT_EQ(Write_Text(dir / "POS_01.OLI", "neu\n"), 0);
  ::umask(mask);
  EXPECT_EQ(dir.Read("POS_01.OLI"), "neu\n");
  EXPECT_EQ(Mode_Of(dir / "POS_01.OLI"), 0644u);
  // A write that does not finish leaves the old file.
  EXPECT_EQ(Write_Text(dir / "POS_01.OLI", "halb", false), 1);
  EXPECT_EQ(dir.Read("POS_01.OLI"), "neu\n");
  // The mode of the file replaced stays.
  ::chmod((dir / "POS_01.OLI").c_str(), 0640);
  EXPECT_EQ(Write_Text(dir / "POS_01.OLI", "zwei\n"), 0);
  EXPECT_EQ(dir.Read("POS_01.OLI"), "zwei\n");
  EXPECT_EQ(Mode_Of(dir / "POS_01.OLI"), 0640u);
  // A read-only file (also for root) and a folder under the name are not replaced.
  ::chmod((dir / "POS_01.OLI").c_str(), 0444);
  EXPECT_EQ(Write_Text(dir / "POS_01.OLI", "drei\n"), 1);
  EXPECT_EQ(dir.Read("POS_01.OLI"), "zwei\n");
  EXPECT_EQ(Mode_Of(dir / "POS_01.OLI"), 0444u);
  std::filesystem::create_directories(dir / "POS_01.INP/inside");
  EXPECT_EQ(Write_Text(dir / "POS_01.INP", "x"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "POS_01.INP/inside"));
  // A stream closed without keeping drops the new file.
  ::chmod((dir / "POS_01.OLI").c_str(), 0644);
  FILE* f = Plat_Open_Whole_File((dir / "POS_01.OLI").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("verworfen", f);
  EXPECT_EQ(Plat_Close_Whole_File(f, 0), 1);
  EXPECT_EQ(dir.Read("POS_01.OLI"), "zwei\n");
  EXPECT_EQ(dir.Count(), 2);  // no fresh file left beside them
}

// Files read whole and folders listed while whole-file writes are open
// leave every byte of each in place.
TEST(Winrt, ReadsWhileWholeFilesAreWrittenLeaveTheirBytes) {
  Test_Temp_Dir dir;
  std::string text(40000, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
  dir.Write("Sets.val", text);
  std::filesystem::create_directories(dir / "Sub");
  dir.Write("Sub/Pos_01.INP", "x");
  auto pattern = [](char first, std::size_t size) {
    std::string s(size, first);
    for (std::size_t i = 0; i < size; i += 7) s[i] = '\n';
    return s;
  };
  // More than the buffer holds before the reads, and a part still buffered.
  const std::string a1 = pattern('A', 20000), a2 = pattern('B', 5000), b1 = pattern('C', 3000);
  FILE* a = Plat_Open_Whole_File((dir / "A.OLI").c_str(), "w");
  FILE* b = Plat_Open_Whole_File((dir / "B.OLI").c_str(), "w");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::fwrite(a1.data(), 1, a1.size(), a);
  std::fwrite(b1.data(), 1, b1.size(), b);
  std::string bytes;
  EXPECT_EQ(Plat_Read_File((dir.path() + "/SETS.VAL").c_str(), &bytes), 1);
  EXPECT_TRUE(bytes == text);
  EXPECT_EQ(Plat_Native_Path((dir.path() + "/SUB/pos_01.inp").c_str()), dir / "Sub/Pos_01.INP");
  std::fwrite(a2.data(), 1, a2.size(), a);
  EXPECT_EQ(Plat_Close_Whole_File(a, 1), 0);
  EXPECT_EQ(Plat_Close_Whole_File(b, 1), 0);
  EXPECT_TRUE(dir.Read("A.OLI") == a1 + a2);
  EXPECT_TRUE(dir.Read("B.OLI") == b1);
  // A write and a read after them alike.
  FILE* c = Plat_Open_Whole_File((dir / "C.OLI").c_str(), "w");
  ASSERT_NE(c, nullptr);
  std::fwrite(b1.data(), 1, b1.size(), c);
  EXPECT_EQ(Plat_Read_File((dir / "Sets.val").c_str(), &bytes), 1);
  EXPECT_TRUE(bytes == text);
  EXPECT_EQ(Plat_Close_Whole_File(c, 1), 0);
  EXPECT_TRUE(dir.Read("C.OLI") == b1);
}

// The fresh names of a target are the program's own marker, the slot and
// the whole name in lower case; one too long for a folder keeps its
// beginning and a hash of the whole name, so that two long names differing
// at their end get names of their own.
TEST(Winrt, WholeFileFreshNamesNameTheirTargetWhole) {
  struct Case {
    const char* name;
    int slot;
    const char* fresh;
  };
  const Case cases[] = {{"POS_01.OLI", 1, "~torva1~pos_01.oli"},
                        {"dir/sub\\Pos_01.Inp", 4, "~torva4~pos_01.inp"},
                        {"~a", 2, "~torva2~~a"},
                        {"a", 3, "~torva3~a"},
                        {"a", 0, ""},
                        {"a", 5, ""},
                        {"dir/", 1, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(Plat_Whole_File_Temp_Name(c.name, c.slot), c.fresh) << c.name;
  const std::string fits(255 - 8, 'p');
  EXPECT_EQ(Plat_Whole_File_Temp_Name(fits, 1), "~torva1~" + fits);
  const std::string a = std::string(250, 'p') + "a", b = std::string(250, 'p') + "b";
  const std::string fresh_a = Plat_Whole_File_Temp_Name(a, 1);
  EXPECT_EQ(fresh_a.size(), 255u);
  EXPECT_EQ(fresh_a.substr(0, 8 + 230), "~torva1~" + std::string(230, 'p'));
  EXPECT_EQ(fresh_a[255 - 17], '~');
  EXPECT_NE(fresh_a, Plat_Whole_File_Temp_Name(b, 1));
  EXPECT_EQ(fresh_a, Plat_Whole_File_Temp_Name(a, 1));
  EXPECT_EQ(fresh_a.substr(8), Plat_Whole_File_Temp_Name(a, 2).substr(8));
  // The longest name a folder takes can be written, also in a folder whose
  // path leaves just room for the name (260 characters in all).
  Test_Temp_Dir dir;
  const std::string longest(255, 'p');
  EXPECT_EQ(Write_Text(dir / longest, "x"), 0);
  EXPECT_EQ(Write_Text(dir / longest, "y"), 0);
  EXPECT_EQ(dir.Read(longest), "y");
  const std::string deep = dir.path() + "/" + std::string(240 - dir.path().size() - 1, 'd');
  std::filesystem::create_directories(deep);
  const std::string target = deep + "/" + std::string(260 - deep.size() - 1, 'q');
  ASSERT_EQ(target.size(), 260u);
  EXPECT_EQ(Write_Text(target, "x"), 0);
  EXPECT_EQ(Write_Text(target, "y"), 0);
  EXPECT_EQ(Entries(deep), 1);
}

TEST(Winrt, WholeFileWritersOfOneTargetDoNotMeet) {
  Test_Temp_Dir dir;
  FILE* a = Plat_Open_Whole_File((dir / "POS.OLI").c_str(), "w");
  FILE* b = Plat_Open_Whole_File((dir / "POS.OLI").c_str(), "w");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::fputs("a\n", a);
  std::fputs("b\n", b);
  EXPECT_EQ(Plat_Close_Whole_File(a, 1), 0);
  EXPECT_EQ(dir.Read("POS.OLI"), "a\n");
  EXPECT_EQ(Plat_Close_Whole_File(b, 1), 0);
  EXPECT_EQ(dir.Read("POS.OLI"), "b\n");
  EXPECT_EQ(dir.Count(), 1);
}

// A file written through the fresh names of a name it shares (the
// drawings of a list) takes those, never its own: with every one of them
// held by a writer at work, a write over the file keeps it and says that
// others write it; one through its own names goes through.
TEST(Winrt, WholeFileThroughSharedFreshNamesTakesThose) {
  Test_Temp_Dir dir;
  dir.Write("POS_zeichnung_001.svg", "alt\n");
  std::vector<int> writers;
  for (int slot = 1; slot <= kPlatWholeFileSlots; ++slot) {
    const std::string held = dir / Plat_Whole_File_Temp_Name("POS_zeichnung.svg", slot);
    dir.Write(Plat_Whole_File_Temp_Name("POS_zeichnung.svg", slot), "");
    writers.push_back(::open(held.c_str(), O_RDONLY));
    ASSERT_EQ(::flock(writers.back(), LOCK_EX | LOCK_NB), 0);
  }
  const std::string target = dir / "POS_zeichnung_001.svg";
  errno = 0;
  FILE* f = Plat_Open_Whole_File(target.c_str(), "w", (dir / "POS_zeichnung.svg").c_str());
  if (f) {
    std::fputs("neu\n", f);
    EXPECT_EQ(Plat_Close_Whole_File(f, 1), 1);
  }
  EXPECT_EQ(errno, kPlatWritersAtWorkErrno);
  EXPECT_EQ(dir.Read("POS_zeichnung_001.svg"), "alt\n");
  EXPECT_EQ(Write_Text(target, "eigen\n"), 0);
  EXPECT_EQ(dir.Read("POS_zeichnung_001.svg"), "eigen\n");
  EXPECT_EQ(dir.Count(), 1 + kPlatWholeFileSlots);
  for (const int fd : writers) ::close(fd);
}

TEST(Winrt, WholeFileLeftOpenAtTheEndIsRemoved) {
  // A process that exits, or is ended by the host (SIGTERM, SIGHUP), while
  // it writes: the old file stays and no fresh one is left beside it.
  for (int ending : {0, SIGTERM, SIGHUP}) {
    Test_Temp_Dir dir;
    dir.Write("POS.OLI", "alt\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
      FILE* f = Plat_Open_Whole_File((dir / "POS.OLI").c_str(), "w");
      FILE* g = Plat_Open_Whole_File((dir / "POS.INP").c_str(), "w");
      std::fputs("neu\n", f);
      if (ending) ::raise(ending);
      std::exit(f && g ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (ending)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending) << ending;
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dir.Read("POS.OLI"), "alt\n") << ending;
    EXPECT_EQ(dir.Count(), 1) << ending;
  }
}

// Killed while it writes (SIGKILL, which no handler sees), a process
// leaves the old file and nothing beside it: the fresh file has no name
// until it is whole, where the system has unnamed files.
TEST(Winrt, WholeFileOfAKilledProcessLeavesNothing) {
  Test_Temp_Dir dir;
  dir.Write("POS.OLI", "alt\n");
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    FILE* f = Plat_Open_Whole_File((dir / "POS.OLI").c_str(), "w");
    FILE* g = Plat_Open_Whole_File((dir / "POS.INP").c_str(), "w");
    std::fputs("neu\n", f);
    std::fflush(f);
    const char ready = f && g ? 'y' : 'n';
    (void)!::write(pipe_fds[1], &ready, 1);
    ::pause();
    std::_Exit(0);
  }
  ::close(pipe_fds[1]);
  char ready = 0;
  ASSERT_EQ(::read(pipe_fds[0], &ready, 1), 1);
  ::close(pipe_fds[0]);
  const int named = Entries(dir.path());
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(ready, 'y');
  EXPECT_EQ(dir.Read("POS.OLI"), "alt\n");
  if (::access("/proc/self/fd", X_OK) != 0) GTEST_SKIP() << "no unnamed files without /proc";
  EXPECT_EQ(named, 1);  // nothing named while the writes were open
  EXPECT_EQ(dir.Count(), 1);
}

// A save by another user (root here) keeps the file's owner, group and mode.
TEST(Winrt, WholeFileKeepsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  Test_Temp_Dir dir;
  dir.Write("POS_01.INP", "alt\n");
  const std::string path = dir / "POS_01.INP";
  ASSERT_EQ(::chown(path.c_str(), 4321, 5432), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  EXPECT_EQ(Write_Text(path, "neu\n"), 0);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 5432u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("POS_01.INP"), "neu\n");
  // A new file belongs to whoever saves it.
  EXPECT_EQ(Write_Text(dir / "NEW_01.INP", "x"), 0);
  ASSERT_EQ(::stat((dir / "NEW_01.INP").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(Winrt, WholeFileOnAFullOrReadOnlyFileSystemKeepsTheOld) {
  Test_Temp_Dir dir;
  std::filesystem::create_directories(dir / "small");
  Test_Small_File_System small(dir / "small", "16k");
  if (!small.ok()) GTEST_SKIP() << Test_Small_File_System::Why_Not();
  const std::string path = dir / "small/POS.OLI";
  EXPECT_EQ(Write_Text(path, "alt\n"), 0);
  EXPECT_EQ(Write_Text(path, std::string(64 * 1024, 'x')), 1);  // more than the disk holds
  EXPECT_EQ(dir.Read("small/POS.OLI"), "alt\n");
  EXPECT_EQ(Entries(dir / "small"), 1);
  Test_Read_Only_Folder read_only(dir / "small");
  ASSERT_TRUE(read_only.ok());
  EXPECT_EQ(Write_Text(path, "neu\n"), 1);
  EXPECT_EQ(dir.Read("small/POS.OLI"), "alt\n");
}

TEST(Winrt, ClockCountsMillisecondsOfWallTime) {
  long t0 = Plat_Clock_Ms();
  JOVSleep(30);  // sleeping uses no processor time, yet the clock goes on
  long t1 = Plat_Clock_Ms();
  EXPECT_GE(t1 - t0, 30);
}

int got_signal = 0, got_sub = -1;
void Record(int s, int sub) {
  got_signal = s;
  got_sub = sub;
}

TEST(Winrt, SignalsUseTheRuntimeNumbers) {
  EXPECT_EQ(Plat_Posix_Signal(PLAT_SIGINT), SIGINT);
  EXPECT_EQ(Plat_Posix_Signal(PLAT_SIGFPE), SIGFPE);
  EXPECT_EQ(Plat_Posix_Signal(PLAT_SIGBREAK), SIGQUIT);
  EXPECT_EQ(Plat_Posix_Signal(PLAT_SIGABRT), SIGABRT);
  EXPECT_EQ(Plat_Signal(5, Record), -1);
  ASSERT_EQ(Plat_Signal(PLAT_SIGBREAK, Record), 0);
  std::raise(SIGQUIT);
  EXPECT_EQ(got_signal, 21);
  EXPECT_EQ(got_sub, 0);
  ASSERT_EQ(Plat_Signal(PLAT_SIGBREAK, PLAT_SIG_IGN), 0);
  got_signal = 0;
  std::raise(SIGQUIT);
  EXPECT_EQ(got_signal, 0);
  Plat_Signal(PLAT_SIGBREAK, PLAT_SIG_DFL);
}

}  // namespace
