// oli_view: prints output lists as readable text (UTF-8) on standard output,
// or typesets one as a PDF.
//
//   oli_view [-l] FILE...
//   oli_view --pdf OUT.pdf FILE
//
// -l also prints the layout records. Every drawing is also written as an SVG
// picture beside its list (LIST_zeichnung_001.svg, ...), named in the text.
// The drawings of a list share four fresh names (~torva1~list_zeichnung.svg
// ... ~torva4~list_zeichnung.svg): what a view killed while it placed one
// left there (where the file system has no unnamed files) is removed first,
// once its writer is gone, without reading the list for it; what a view of
// an earlier version left under a drawing's own fresh name
// (~torva1~list_zeichnung_004.svg) goes when that drawing is written.
// Exit code 0 when every file was read and well formed, 1 when a file could
// not be read, 2 when one had errors (they are listed on standard error; what
// could be read is printed all the same).
//
// --pdf writes the pages of the list (A4, drawings as vector graphics) to
// OUT.pdf, atomically; it needs no display (it uses Qt's offscreen platform
// unless QT_QPA_PLATFORM names another). Exit code 0 when the PDF was
// written as the list holds it, 2 when it was written with notes (a damaged
// or missing list, a drawing shown smaller to fit; on standard error), 1
// when it could not be written. What a writer of OUT.pdf killed while it
// placed it left under its fresh names is removed first. OUT.pdf must be
// new, or a PDF (it starts with "%PDF-") that is not the list itself,
// found without regard to case as the PDF writer finds the file it
// replaces: a swapped pair of arguments never writes over the list or any
// other file. A list that is missing or cannot be read leaves an existing
// PDF as it is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "oli/svg_render.h"
#include "pages/oli_pages.h"
#include "platform/oli_reader.h"
#include "platform/winrt.h"

namespace {

// Qt's notice about a missing runtime folder says nothing about the PDF.
void Quiet_Messages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || text.startsWith(QStringLiteral("QStandardPaths")))
    return;
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// The first bytes of the regular file at path (as written), read through the
// program's one opening of a file to read: how many were read; -1 with errno.
ssize_t Read_Head(const std::string& path, char* head, std::size_t size) {
  const int fd = Plat_Open_Regular(path.c_str(), O_RDONLY);
  if (fd < 0) return -1;
  ssize_t n;
  do n = ::read(fd, head, size);
  while (n < 0 && errno == EINTR);
  const int error = errno;
  ::close(fd);
  errno = error;
  return n;
}

// Whether the list can be read: it opens and its first bytes read.
bool List_Readable(const std::string& list, std::string* why) {
  char head[64];
  errno = 0;
  if (Read_Head(list, head, sizeof head) >= 0) return true;
  const int error = errno ? errno : EIO;
  if (error == ENOENT)
    *why = "is missing";
  else
    *why = std::string("cannot be read (") + std::strerror(error) + ")";
  return false;
}

// Why the PDF may not be written to pdf_path from list_path; empty when it
// may: the list is a file (or missing, where no PDF stands yet), and the
// path is free or holds a PDF (or an empty file) that is not the list.
// Both names are taken without regard to case, the PDF as the whole-file
// write finds the file it replaces, and compared as files (device and
// inode).
std::string Pdf_Target_Refused(const char* pdf_path, const char* list_path) {
  const std::string list = Plat_Native_Path(list_path);
  const std::string named = "\"" + std::string(pdf_path) + "\" (OUT.pdf, the PDF to write)";
  struct stat target {}, source {};
  const bool have_list = ::stat(list.c_str(), &source) == 0;
  // A list that is not a file gives no pages at all (a missing one does:
  // they say that it is missing).
  if (have_list && !S_ISREG(source.st_mode))
    return "\"" + std::string(list_path) + "\" (FILE, the list to read) is " +
           (S_ISDIR(source.st_mode) ? "a folder" : "not a regular file (a device or a pipe)") +
           "; nothing written";
  const std::string existing = Plat_Find_Optional(pdf_path);
  if (existing.empty() || ::stat(existing.c_str(), &target) != 0)
    return "";  // new (or a dangling name the writer refuses)
  if (have_list && target.st_dev == source.st_dev && target.st_ino == source.st_ino)
    return named + " is the list being read (FILE); it is not replaced";
  if (S_ISDIR(target.st_mode)) return named + " is a folder";
  if (!S_ISREG(target.st_mode)) return named + " is not a regular file; it is not replaced";
  if (target.st_size != 0) {
    char head[5] = {};
    if (Read_Head(existing, head, sizeof head) != static_cast<ssize_t>(sizeof head) ||
        std::memcmp(head, "%PDF-", sizeof head) != 0)
      return named +
             " exists and is not a PDF; it is not replaced (were the arguments swapped? "
             "the list to read, FILE, comes last)";
  }
  // An existing PDF is replaced only by the pages of a list that reads.
  std::string why;
  if (!List_Readable(list, &why))
    return "\"" + std::string(list_path) + "\" (FILE, the list to read) " + why + "; " + named +
           " stays as it is";
  return "";
}

int Write_Pdf(int argc, char** argv, const char* pdf_path, const char* list_path) {
  const std::string refused = Pdf_Target_Refused(pdf_path, list_path);
  if (!refused.empty()) {
    std::fprintf(stderr, "%s: %s\nusage: %s --pdf OUT.pdf FILE\n", argv[0], refused.c_str(),
                 argv[0]);
    return 1;
  }
  // What a writer of this PDF killed while it placed it left there.
  Plat_Remove_Dead_Temporaries({pdf_path});
  qInstallMessageHandler(Quiet_Messages);
  // A PDF needs no window: the offscreen platform, so that a display that
  // is named but cannot be reached does not stop the batch.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  // Qt takes the user's locale for the C library too; the list's numbers are
  // written and read with a decimal point whatever the desktop's language.
  std::setlocale(LC_NUMERIC, "C");
  std::unique_ptr<Oli_Pages> pages = Oli_Pages_Layout(list_path);
  for (const std::string& note : Oli_Pages_Notes(*pages))
    std::fprintf(stderr, "%s\n", note.c_str());
  std::string error;
  if (!Oli_Pages_Write_Pdf(*pages, pdf_path, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return Oli_Pages_Notes(*pages).empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--pdf") == 0) {
    if (argc != 4) {
      std::fprintf(stderr, "usage: %s --pdf OUT.pdf FILE\n", argv[0]);
      return 1;
    }
    return Write_Pdf(argc, argv, argv[2], argv[3]);
  }
  Oli_View_Options options;
  int first = 1;
  if (first < argc && std::strcmp(argv[first], "-l") == 0) {
    options.show_layout = true;
    ++first;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [-l] FILE...\n       %s --pdf OUT.pdf FILE\n", argv[0],
                 argv[0]);
    return 1;
  }
  int result = 0;
  for (int k = first; k < argc; ++k) {
    if (argc - first > 1) std::printf("==> %s <==\n", argv[k]);
    Oli_Svg_Output svg;
    svg.base = Oli_Svg_Base_Of(argv[k]);
    // What a view killed while it placed a drawing of this list left.
    Plat_Remove_Dead_Temporaries({Oli_Svg_Drawings_Name(svg.base)});
    options.graphic_renderer = Oli_Svg_Graphic_Renderer;
    options.renderer_data = &svg;
    int r = Oli_View_Print_File(argv[k], stdout, &options);
    if (r > result) result = r;
  }
  return result;
}
