// A fresh drawing state and an open list for each drawing test, and small
// readers of the records written.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "oli/plot_block.h"
#include "oli_fixture.h"
#include "platform/cp850.h"
#include "test_streams.h"

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drawings write their titles through the text writer: start it fresh
    // too, whatever a text test before left switched.
    Reset_Oli_Writer();
    Oliplot_Reset_State();
    f = std::tmpfile();
    ASSERT_NE(f, nullptr);
  }
  void TearDown() override {
    Oliplot_Reset_State();
    std::fclose(f);
  }
  // Everything written so far; Take() also empties the stream.
  std::string Bytes() { return Test_Stream_All(f); }
  std::string Take() {
    std::string b = Bytes();
    std::fclose(f);
    f = std::tmpfile();
    Oliplot_State().stream = f;
    return b;
  }
  // A drawing of (0, 0)-(w, h) at the scale, header dropped from the bytes.
  void Open(double w = 10.0, double h = 10.0, double scale = 1.0) {
    Oliplot_Open_Drawing(f, 0.0, 0.0, w, h, scale, 0.0, nullptr);
    Take();
  }

  FILE* f = nullptr;
};

// The lines of a text.
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::istringstream in(bytes);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The numbers of the records with the given number, one vector per record.
inline std::vector<std::vector<double>> Records(const std::string& bytes, int record) {
  std::vector<std::vector<double>> out;
  for (const std::string& l : Lines(bytes)) {
    std::istringstream in(l);
    int code;
    if (!(in >> code) || code != record) continue;
    std::vector<double> v;
    for (double d; in >> d;) v.push_back(d);
    out.push_back(v);
  }
  return out;
}

inline int Count_Records(const std::string& bytes, int record) {
  return static_cast<int>(Records(bytes, record).size());
}

// The quoted text of each record with the given number (code page 850).
inline std::vector<std::string> Record_Texts(const std::string& bytes, int record) {
  std::vector<std::string> out;
  for (const std::string& l : Lines(bytes)) {
    std::istringstream in(l);
    int code;
    if (!(in >> code) || code != record) continue;
    const auto a = l.find('\xAE'), b = l.rfind('\xAF');
    if (a != std::string::npos && b != std::string::npos) out.push_back(l.substr(a + 1, b - a - 1));
  }
  return out;
}
