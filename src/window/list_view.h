// The viewer of an output list: its pages as the printed report shows them,
// scrollable and zoomable, with a print button (Quick_OLI_Print).
#pragma once

#include <QDialog>

#include <string>

namespace torva_window {

class List_View : public QDialog {
 public:
  List_View(const std::string& file_name, QWidget* parent);
  void Zoom(double factor);
  double zoom() const { return zoom_; }
  int page_count() const { return pages_; }

 private:
  std::string file_;
  double zoom_ = 1.0;
  int pages_ = 0;
  QWidget* content_ = nullptr;
};

}  // namespace torva_window
