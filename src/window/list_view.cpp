// The viewer of an output list. With the page renderer (torva_pages) the
// pages are painted as the PDF prints them; without it the list is shown as
// its text rendering.
#include "window/list_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/filenames.h"
#include "platform/oli_layout.h"
#include "platform/oli_reader.h"
#include "window/window.h"
#include "platform/winrt.h"

#ifdef TORVA_HAVE_PAGES
#include "pages/oli_pages.h"
#endif

namespace torva_window {

namespace {

#ifdef TORVA_HAVE_PAGES
// The pages one below the other, a gap between them, at the viewer's zoom.
class Pages_Widget : public QWidget {
 public:
  // Takes over the laid-out pages; the closing Set_Zoom gives the widget its first size, without
  // which the scroll area would have nothing to scroll.
  Pages_Widget(std::unique_ptr<Oli_Pages> pages, QWidget* parent)
      : QWidget(parent), pages_(std::move(pages)) {
    setObjectName(QStringLiteral("pages"));
    Set_Zoom(1.0);
  }
  // The fixed size is what the scroll area takes its range from, so it has to follow every zoom
  // change. A4 at zoom 1.0 is 793 x 1122 pixels; three pages then need 817 x 3414, gaps included.
  void Set_Zoom(double zoom) {
    zoom_ = zoom;
    setFixedSize(Page_Size().width() + 2 * kGap,
                 Count() * (Page_Size().height() + kGap) + kGap);
    update();
  }
  int Count() const { return pages_ ? Oli_Pages_Count(*pages_) : 0; }

 protected:
  // Draws just the pages that touch the exposed rectangle, so scrolling a long list does not
  // repaint all of it.
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.fillRect(e->rect(), QColor(128, 128, 128));
    const QSize s = Page_Size();
    for (int i = 0; i < Count(); ++i) {
      // Must use the same spacing as Set_Zoom: with A4 at zoom 1.0, page 0 starts at y = 12 and
      // page 1 at 1146.
      const QRectF target(kGap, kGap + i * (s.height() + kGap), s.width(), s.height());
      if (!e->rect().intersects(target.toAlignedRect())) continue;
      p.fillRect(target, Qt::white);
      // Keeps a pen, clip or transform set while painting one page from reaching the next.
      p.save();
      Oli_Pages_Paint(*pages_, i, p, target);
      p.restore();
    }
  }

 private:
  static constexpr int kGap = 12;
  // Cuts down to whole pixels, so that layout and painting agree on one page size; without pages
  // A4 stands in.
  QSize Page_Size() const {
    const QSizeF mm = pages_ ? Oli_Pages_Size_Mm(*pages_) : QSizeF(210, 297);
    const double px = 96.0 / 25.4 * zoom_;  // screen pixels a millimetre
    return QSize(static_cast<int>(mm.width() * px), static_cast<int>(mm.height() * px));
  }
  std::unique_ptr<Oli_Pages> pages_;
  double zoom_ = 1.0;
};
#endif

}  // namespace

List_View::List_View(const std::string& file_name, QWidget* parent)
    : QDialog(parent), file_(file_name) {
  setObjectName(QStringLiteral("list_view"));
  setWindowTitle(QStringLiteral("Ausgabeliste ") + Text(file_name));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* out = new QPushButton(QStringLiteral("−"), this);
  out->setObjectName(QStringLiteral("zoom_out"));
  auto* in = new QPushButton(QStringLiteral("+"), this);
  in->setObjectName(QStringLiteral("zoom_in"));
  auto* print = new QPushButton(QStringLiteral("Drucken"), this);
  print->setObjectName(QStringLiteral("print"));
  auto* close = new QPushButton(QStringLiteral("Schließen"), this);
  close->setObjectName(QStringLiteral("close"));
  // Buttons in a dialog are auto-default: with the focus on one of these, Enter would press it
  // instead of the default close button.
  for (QPushButton* b : {out, in, print}) b->setAutoDefault(false);
  close->setDefault(true);
  bar->addWidget(out);
  bar->addWidget(in);
  bar->addStretch();
  bar->addWidget(print);
  bar->addWidget(close);
  layout->addLayout(bar);
  const std::string path = Plat_Native_Path(file_name.c_str());
#ifdef TORVA_HAVE_PAGES
  std::unique_ptr<Oli_Pages> pages = Oli_Pages_Layout(path);
  if (pages) {
    auto* scroll = new QScrollArea(this);
    auto* widget = new Pages_Widget(std::move(pages), scroll);
    // Asked of the widget, since the pages have been moved into it.
    pages_ = widget->Count();
    scroll->setWidget(widget);
    scroll->setAlignment(Qt::AlignHCenter);
    layout->addWidget(scroll);
    content_ = widget;
  }
#endif
  // Reached without the page renderer and also when it returns no layout.
  if (!content_) {
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("list_text"));
    text->setReadOnly(true);
    text->setFont(Fixed_Font(13));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Oli_View_Document document;
    // A failed read that still yielded blocks shows those; the message appears when there are
    // none.
    if (Oli_View_Read_File(path.c_str(), &document) || !document.blocks.empty())
      text->setPlainText(QString::fromStdString(Oli_View_Render_Text(document, nullptr)));
    else
      text->setPlainText(QStringLiteral("Die Ausgabeliste %1 kann nicht gelesen werden.")
                             .arg(Text(file_name)));
    layout->addWidget(text);
    content_ = text;
  }
  setProperty("pages", pages_);
  connect(in, &QPushButton::clicked, this, [this] { Zoom(zoom_ * 1.25); });
  connect(out, &QPushButton::clicked, this, [this] { Zoom(zoom_ / 1.25); });
  // Uses the member, as the constructor's reference may be gone by the time of the click.
  connect(print, &QPushButton::clicked, this,
          [this] { Quick_OLI_Print(Get_Bauteilkennung(), file_.c_str()); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // As tall as a page where the display has the room, else as it leaves.
  QSize size(900, 1000);
  // A free room of 1366 x 768 gives 900 x 728.
  if (QScreen* s = QGuiApplication::primaryScreen())
    size = size.boundedTo(s->availableSize() - QSize(20, 40));
  resize(size);
}

void List_View::Zoom(double factor) {
  // Seven steps up from 1.0 would be 4.77 and stop at 4.0; the next step down gives 3.2.
  zoom_ = std::min(std::max(factor, 0.25), 4.0);
  setProperty("zoom", zoom_);
#ifdef TORVA_HAVE_PAGES
  // Pages_Widget declares no Q_OBJECT, so qobject_cast cannot be used for it.
  if (auto* pages = dynamic_cast<Pages_Widget*>(content_)) return pages->Set_Zoom(zoom_);
#endif
  if (auto* text = qobject_cast<QPlainTextEdit*>(content_)) {
    // At zoom 0.25 the font would be 3 pixels; the floor keeps it at 6.
    text->setFont(Fixed_Font(std::max(6, static_cast<int>(13 * zoom_))));
  }
}

}  // namespace torva_window
