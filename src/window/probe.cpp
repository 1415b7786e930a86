// The trial start of Qt that the program makes in a child process before it
// takes the window module itself: Qt ends a process whose display it cannot
// use, so the child finds out for the program.
#include <QApplication>
#include <QScreen>

extern "C" __attribute__((visibility("default"))) int Torva_Window_Probe() {
  int argc = 1;
  char name[] = "torva";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  return QGuiApplication::primaryScreen() ? 1 : 0;
}
