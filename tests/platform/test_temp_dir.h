// A fresh folder under the system's temporary folder, removed with its
// content at the end of the test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <cstdlib>

class Test_Temp_Dir {
 public:
  Test_Temp_Dir() {
    std::string templ = (std::filesystem::temp_directory_path() / "torva_test_XXXXXX").string();
    if (::mkdtemp(templ.data())) path_ = templ;
  }
  ~Test_Temp_Dir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  Test_Temp_Dir(const Test_Temp_Dir&) = delete;
  Test_Temp_Dir& operator=(const Test_Temp_Dir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file of the folder, making the folders its name passes through.
  void Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = *this / name;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(*this / name); }
  int Count() const {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  std::string path_;
};
