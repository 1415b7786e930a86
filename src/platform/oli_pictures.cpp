// Picture files of the host's picture folder (see oli_pictures.h).
#include "platform/oli_pictures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/cp850.h"
#include "platform/oli_reader.h"
#include "platform/winrt.h"

namespace {

// The search for this word is case-sensitive, and all that follows it on the line counts as the
// name, so a record's coordinates have to stand before it.
constexpr std::string_view kFontWord = "%FONT%";
constexpr double kLargest = 100.0;  // cm: a picture is a small sketch or a formula
constexpr long long kLargestFile = 4LL * 1024 * 1024;  // bytes of a picture file

// Pictures already named as missing: each once per process.
std::mutex missing_lock;
// Keyed by the name alone: once a name is reported, a later failure of the same picture for
// another reason stays silent.
std::set<std::string> named_missing;

void Name_Missing(const std::string& name, const std::string& path, const char* why) {
  std::lock_guard<std::mutex> hold(missing_lock);
  if (!named_missing.insert(name).second) return;
  std::fprintf(stderr, "picture %s %s%s%s\n", cp850::To_Utf8(name).c_str(), why,
               path.empty() ? "" : ": ", path.c_str());
}

// Strips carriage returns as well as blanks, so picture files with CR LF line ends parse like
// those with plain line feeds.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::string Oli_Picture_Name_Of(std::string_view record) {
  const std::size_t at = record.find(kFontWord);
  if (at == std::string_view::npos) return std::string();
  // For " 27 0 5 %FONT%\a.ocm " this leaves "\a.ocm", and the loop below drops the separator.
  // Separators further inside the name stay; Oli_Picture_Path has to refuse those.
  std::string_view name = Trim(record.substr(at + kFontWord.size()));
  while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
  return std::string(name);
}

std::string Oli_Picture_Path(std::string_view name) {
  const char* exec = std::getenv("EXEC");
  // An empty EXEC counts as unset; back() below needs at least one character.
  if (!exec || !*exec) return std::string();
  std::string folder = exec;
  if (folder.back() != '/') folder += '/';
  folder += "FONT";
  // Only a picture of the folder itself: a list may come from anywhere.
  std::string path;
  if (!Plat_Bare_Name_In_Folder(folder, name, &path)) return std::string();
  return path;
}

// Works on a local picture and assigns it only at the end, so on false the caller's picture is
// unchanged.
bool Oli_Picture_Parse(std::string_view bytes, Oli_Picture* picture) {
  Oli_Picture p;
  bool sized = false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = Trim(bytes.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    if (!sized) {
      if (line.substr(0, 4) != "OCM ") return false;
      const std::vector<double> v = Oli_View_Numbers(line.substr(4));
      // Written as negated ranges so that a NaN, which strtod can return, fails too.
      // Oli_View_Numbers skips what is no number: "OCM 4.5 cm 2 cm" gives 4.5 and 2 and passes,
      // while three numbers are rejected.
      if (v.size() != 2 || !(v[0] > 0.0 && v[0] <= kLargest) || !(v[1] > 0.0 && v[1] <= kLargest))
        return false;
      p.width = v[0];
      p.height = v[1];
      sized = true;
      continue;
    }
    // The line is already trimmed, so a TEXT item without text arrives as the bare word; it still
    // sets has_text, with an empty text. A later TEXT line replaces an earlier one.
    if (line.substr(0, 5) == "TEXT " || line == "TEXT") {
      p.has_text = true;
      p.text = std::string(Trim(line.substr(4)));
      continue;
    }
    p.records.push_back(cp850::From_Utf8(line));
  }
  if (!sized) return false;
  // The file does not hold the name, and the move below overwrites the whole struct, so the name
  // set by Oli_Picture_Load is carried over first.
  p.name = picture->name;
  *picture = std::move(p);
  return true;
}

bool Oli_Picture_Load(std::string_view record, Oli_Picture* picture) {
  const std::string name = Oli_Picture_Name_Of(record);
  if (name.empty()) return false;
  picture->name = name;
  const char* exec = std::getenv("EXEC");
  // Oli_Picture_Path returns empty both for a missing EXEC and for a refused name; testing EXEC
  // first keeps the two messages apart.
  if (!exec || !*exec) {
    Name_Missing(name, std::string(), "not found (EXEC is not set)");
    return false;
  }
  const std::string path = Oli_Picture_Path(name);
  if (path.empty()) {
    Name_Missing(name, std::string(), "refused: not a file name of the picture folder");
    return false;
  }
  std::string bytes;
  switch (Plat_Read_Regular_File(path.c_str(), kLargestFile, &bytes, nullptr)) {
    case Plat_Read_Status::Read:
      break;
    case Plat_Read_Status::Folder:
    case Plat_Read_Status::Not_A_File:
      Name_Missing(name, path, "is not a file (a folder, a device or a pipe)");
      return false;
    case Plat_Read_Status::Too_Large:
      Name_Missing(name, path, "is too large for a picture");
      return false;
    case Plat_Read_Status::Read_Error:
      Name_Missing(name, path, "cannot be read");
      return false;
    case Plat_Read_Status::Not_Opened:
      Name_Missing(name, path, "not found");
      return false;
  }
  if (!Oli_Picture_Parse(bytes, picture)) {
    Name_Missing(name, path, "is no picture file");
    return false;
  }
  return true;
}
