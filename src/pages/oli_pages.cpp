// Layout of the output list on A4 pages (see oli_pages.h).
#include "pages/oli_pages.h"

#include <QByteArray>
#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include "platform/oli_reader.h"

namespace {

constexpr double kPageWidthMm = 210.0;
constexpr double kPageHeightMm = 297.0;

}  // namespace

struct Oli_Pages {
  std::vector<std::vector<std::string>> pages;  // UTF-8 lines per page
  std::vector<std::string> notes;
};

void std::default_delete<Oli_Pages>::operator()(Oli_Pages* pages) const {
  delete pages;
}

std::unique_ptr<Oli_Pages> Oli_Pages_Layout_Bytes(const std::string& bytes,
                                                  const std::string& name) {
  auto pages = std::unique_ptr<Oli_Pages>(new Oli_Pages);
  Oli_View_Document doc;
  Oli_View_Read(bytes, &doc);
  std::string text = Oli_View_Render_Text(doc, nullptr);
  std::vector<std::string> page;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    page.push_back(text.substr(start, end - start));
    if (page.size() == 60) pages->pages.push_back(std::move(page)), page.clear();
    start = end + 1;
  }
  for (const auto& e : doc.errors) pages->notes.push_back(name + ": " + e);
  if (!page.empty() || pages->pages.empty()) pages->pages.push_back(std::move(page));
  return pages;
}

std::unique_ptr<Oli_Pages> Oli_Pages_Layout(const std::string& oli_path) {
  Oli_View_Document doc;
  std::string bytes;
  if (FILE* f = std::fopen(oli_path.c_str(), "rb")) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  return Oli_Pages_Layout_Bytes(bytes, oli_path);
}

int Oli_Pages_Count(const Oli_Pages& pages) {
  return static_cast<int>(pages.pages.size());
}

QSizeF Oli_Pages_Size_Mm(const Oli_Pages&) {
  return QSizeF(kPageWidthMm, kPageHeightMm);
}

const std::vector<std::string>& Oli_Pages_Notes(const Oli_Pages& pages) {
  return pages.notes;
}

void Oli_Pages_Paint(const Oli_Pages& pages, int page, QPainter& painter, const QRectF& target) {
  if (page < 0 || page >= Oli_Pages_Count(pages)) return;
  painter.save();
  const double scale = std::min(target.width() / kPageWidthMm, target.height() / kPageHeightMm);
  painter.translate(target.topLeft());
  painter.scale(scale, scale);
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(3);
  painter.setFont(font);
  double y = 20.0;
  for (const auto& line : pages.pages[page]) {
    painter.drawText(QPointF(20.0, y), QString::fromStdString(line));
    y += 4.2;
  }
  painter.restore();
}

bool Oli_Pages_Write_Pdf(const Oli_Pages& pages, const std::string& pdf_path, std::string& error) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    QPainter painter(&writer);
    const QRectF target(0, 0, writer.width(), writer.height());
    for (int p = 0; p < Oli_Pages_Count(pages); ++p) {
      if (p > 0) writer.newPage();
      Oli_Pages_Paint(pages, p, painter, target);
    }
    painter.end();
  }
  QSaveFile file(QString::fromStdString(pdf_path));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = "cannot write " + pdf_path + ": " + file.errorString().toStdString();
    return false;
  }
  return true;
}
