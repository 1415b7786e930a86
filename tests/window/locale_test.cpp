// Under a German desktop Qt sets the C library to the user's locale when the
// window starts. Input files, parameter sets and reports keep their decimal
// point: the module puts the numbers back to the C locale. The check runs in
// a child process of its own (the test program again, one test), so that Qt
// starts there under the German locale whatever ran before.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/german_locale.h"
#include "platform/numio.h"
#include "platform/test_temp_dir.h"
#include "platform/window_backend.h"

namespace {

TEST(WindowLocale, GermanDesktopKeepsTheDecimalPoint) {
  Test_Temp_Dir dir;
  if (!Make_German_Locale(dir / "locale")) GTEST_SKIP() << "no localedef or de_DE sources";
  const std::string command =
      "env QT_QPA_PLATFORM=offscreen TORVA_LOCALE_CHILD=1 LOCPATH='" + (dir / "locale") +
      "' LC_ALL=de_DE.UTF-8 /proc/" + std::to_string(getpid()) +
      "/exe --gtest_filter='WindowLocaleChild.*' 2>&1";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

TEST(WindowLocaleChild, NumbersStayInTheCLocale) {
  if (!std::getenv("TORVA_LOCALE_CHILD")) GTEST_SKIP() << "the child of WindowLocale";
  std::string error;
  ASSERT_TRUE(Plat_Load_Window_Module(TORVA_WINDOW_MODULE, &error)) << error;
  // Qt did take the German locale (else the check below proves nothing)...
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), "de_DE.UTF-8");
  // ...but not for numbers.
  EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 1.5);
  EXPECT_EQ(std::string(text), "1.50");
  EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
  EXPECT_EQ(Plat_Strtod("0.25", nullptr), 0.25);
}

}  // namespace
