// The outline of a PDF written by Qt (see pdf_outline.h). The update keeps
// every byte of the PDF and appends:
//
//   <catalog> 0 obj  the old catalog's dictionary with /Outlines and
//                    /PageMode /UseOutlines added
//   <size> 0 obj     the outline dictionary, then one object per entry
//   xref, trailer    with /Prev pointing at the old cross-reference table
//
// Entries are shown open (a positive /Count). Titles are UTF-16BE strings.
#include "pages/pdf_outline.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {

// PDF measures in points, 72 to the inch: a page 297 mm high is 841.89 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

// The dictionary of object `number` ("n 0 obj ... endobj"), or empty.
QByteArray Object_Body(const QByteArray& pdf, int number) {
  // The leading line break keeps a search for object 2 from stopping at "12 0 obj".
  const QByteArray head = "\n" + QByteArray::number(number) + " 0 obj";
  const qsizetype at = pdf.indexOf(head);
  if (at < 0) return QByteArray();
  const qsizetype start = at + head.size();
  const qsizetype end = pdf.indexOf("endobj", start);
  if (end < 0) return QByteArray();
  return pdf.mid(start, end - start);
}

// The number after a key ("/Size 37", "/Root 2 0 R"), or -1.
long Key_Number(const QByteArray& dictionary, const char* key) {
  // Only the first number is captured, so "/Root 2 0 R" gives object 2 without its generation.
  const QRegularExpression re(QStringLiteral("%1\\s+(\\d+)").arg(QLatin1String(key)));
  const auto m = re.match(QString::fromLatin1(dictionary));
  return m.hasMatch() ? m.captured(1).toLong() : -1;
}

// Writes a hex string that starts with the byte order mark: "Ö" gives <FEFF00D6>. In this form
// parentheses and backslashes in a title need no escaping.
QByteArray Title_Text(const QString& title) {
  QByteArray hex = "<FEFF";
  for (QChar c : title) {
    char unit[8];
    std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c.unicode()));
    hex += unit;
  }
  return hex + ">";
}

// Parent and children are indexes into entries, not PDF object numbers; object_of turns them into
// references.
struct Node {
  int parent = -1;  // -1: the outline dictionary
  std::vector<int> children;
  int descendants = 0;
};

}  // namespace

// Reads the trailer, catalog and page tree first and returns false if one does not fit. The new
// objects are built in a separate buffer and joined to pdf in the last step, so a failure leaves
// pdf untouched.
bool Pdf_Add_Outline(QByteArray& pdf, const std::vector<Pdf_Outline_Entry>& entries,
                     double page_height_mm) {
  if (entries.empty()) return true;
  const qsizetype trailer_at = pdf.lastIndexOf("trailer");
  const qsizetype startxref_at = pdf.lastIndexOf("startxref");
  if (trailer_at < 0 || startxref_at < trailer_at) return false;
  const QByteArray trailer = pdf.mid(trailer_at, startxref_at - trailer_at);
  const long size = Key_Number(trailer, "/Size");
  const long root = Key_Number(trailer, "/Root");
  const long info = Key_Number(trailer, "/Info");
  // Skips the 9 letters of "startxref"; the next line holds the offset of the old table, which
  // becomes /Prev.
  const long previous = pdf.mid(startxref_at + 9).trimmed().split('\n').value(0).trimmed().toLong();
  if (size <= 0 || root <= 0 || previous <= 0) return false;
  const QByteArray catalog = Object_Body(pdf, static_cast<int>(root));
  const long pages_number = Key_Number(catalog, "/Pages");
  const qsizetype catalog_end = catalog.lastIndexOf(">>");
  if (pages_number <= 0 || catalog_end < 0 || catalog.contains("/Outlines")) return false;
  const QByteArray pages = Object_Body(pdf, static_cast<int>(pages_number));
  const qsizetype kids_at = pages.indexOf("/Kids");
  const qsizetype open = pages.indexOf('[', kids_at);
  const qsizetype close = pages.indexOf(']', open);
  if (kids_at < 0 || open < 0 || close < 0) return false;
  std::vector<long> page_objects;
  const QList<QByteArray> words = pages.mid(open + 1, close - open - 1).simplified().split(' ');
  // Each kid is three words, "5 0 R"; the n-th kid is taken as page n, counted from 0.
  for (qsizetype k = 0; k + 2 < words.size(); k += 3)
    if (words[k + 2] == "R") page_objects.push_back(words[k].toLong());

  // The tree: an entry of depth d hangs below the last entry of depth d - 1.
  std::vector<Node> nodes(entries.size());
  std::vector<int> top;
  std::vector<int> last_at_depth;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // A depth may go only one below the entry before. Depths 0, 2, 1 become 0, 1, 1: the second
    // entry is cut to 1, and the third is its sibling under the first.
    const int depth = std::min<int>(std::max(entries[k].depth, 0), static_cast<int>(last_at_depth.size()));
    last_at_depth.resize(depth);
    nodes[k].parent = depth == 0 ? -1 : last_at_depth[depth - 1];
    (depth == 0 ? top : nodes[nodes[k].parent].children).push_back(static_cast<int>(k));
    // Each ancestor counts the new entry, because /Count of an open item covers all visible levels
    // below it.
    for (int p = nodes[k].parent; p >= 0; p = nodes[p].parent) ++nodes[p].descendants;
    last_at_depth.push_back(static_cast<int>(k));
  }
  // /Size is the first unused object number. With /Size 37 and three entries, the outline is 37,
  // the entries are 38 to 40 and the new /Size is 41.
  const long outline = size;  // object numbers: outline, then the entries
  auto object_of = [&](int k) { return QByteArray::number(outline + 1 + k) + " 0 R"; };

  QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
  std::vector<qsizetype> offsets;
  auto begin_object = [&](long number) {
    // Offsets count from the start of the finished file, so this must run before the object's text
    // is added. Their order (catalog, outline, entries) is the one the cross-reference section
    // relies on.
    offsets.push_back(pdf.size() + update.size());
    update += QByteArray::number(number) + " 0 obj\n";
  };
  begin_object(root);
  // Drops the closing ">>", adds the two keys and closes again. The catalog keeps its number, so
  // this later copy replaces the old one.
  update += catalog.left(catalog_end).trimmed() + "\n/Outlines " + QByteArray::number(outline) +
            " 0 R\n/PageMode /UseOutlines\n>>\nendobj\n";
  begin_object(outline);
  update += "<<\n/Type /Outlines\n/First " + object_of(top.front()) + "\n/Last " +
            object_of(top.back()) + "\n/Count " + QByteArray::number(static_cast<long>(entries.size())) +
            "\n>>\nendobj\n";
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const Node& n = nodes[k];
    const std::vector<int>& siblings = n.parent < 0 ? top : nodes[n.parent].children;
    const auto at = std::find(siblings.begin(), siblings.end(), static_cast<int>(k));
    begin_object(outline + 1 + static_cast<long>(k));
    update += "<<\n/Title " + Title_Text(entries[k].title) + "\n/Parent " +
              (n.parent < 0 ? QByteArray::number(outline) + " 0 R" : object_of(n.parent)) + "\n";
    // The first sibling gets no /Prev and the last no /Next, which ends the chain.
    if (at != siblings.begin()) update += "/Prev " + object_of(*(at - 1)) + "\n";
    if (at + 1 != siblings.end()) update += "/Next " + object_of(*(at + 1)) + "\n";
    if (!n.children.empty())
      update += "/First " + object_of(n.children.front()) + "\n/Last " +
                object_of(n.children.back()) + "\n/Count " + QByteArray::number(n.descendants) + "\n";
    const int page = std::clamp(entries[k].page, 0, static_cast<int>(page_objects.size()) - 1);
    if (page >= 0) {
      // PDF counts upwards from the page's bottom, so y is flipped; 12 points more leave room
      // above the target. On a 297 mm page, y = 50 gives 700.16 + 12 = 712.16, while y = 0 is held
      // at the top edge, 841.89.
      const double top_pt = std::clamp((page_height_mm - entries[k].y) * kPointsPerMm + 12.0, 0.0,
                                       page_height_mm * kPointsPerMm);
      char dest[96];
      // The null zoom leaves the viewer's magnification as it is.
      std::snprintf(dest, sizeof dest, "/Dest [%ld 0 R /XYZ 0 %.2f null]\n", page_objects[page],
                    top_pt);
      update += dest;
    }
    update += ">>\nendobj\n";
  }
  const qsizetype xref = pdf.size() + update.size();
  char line[32];
  // The catalog gets a subsection of its own because its number does not adjoin the new ones.
  update += "xref\n" + QByteArray::number(root) + " 1\n";
  // An entry must be exactly 20 bytes, hence the blank before the line break.
  std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(offsets[0]));
  update += line;
  update += QByteArray::number(outline) + " " + QByteArray::number(static_cast<long>(offsets.size() - 1)) + "\n";
  for (std::size_t k = 1; k < offsets.size(); ++k) {
    std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(offsets[k]));
    update += line;
  }
  // Readers start from this last trailer, so /Root and /Info are repeated; /Prev leads them to the
  // objects that did not change.
  update += "trailer\n<<\n/Size " + QByteArray::number(outline + 1 + static_cast<long>(entries.size())) +
            (info > 0 ? "\n/Info " + QByteArray::number(info) + " 0 R" : QByteArray()) + "\n/Root " +
            QByteArray::number(root) + " 0 R\n/Prev " + QByteArray::number(previous) +
            "\n>>\nstartxref\n" + QByteArray::number(static_cast<long long>(xref)) + "\n%%EOF\n";
  pdf += update;
  return true;
}
