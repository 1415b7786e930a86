// A task of the section verification suite for the tests: a rectangle (or
// any shape set afterwards) of C30/37 and B500 under DIN 1045-1 or EN 1992-1-1
// with given design load cases; the record's arrays are owned here.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "material/stbmat.h"
#include "nad/ec2.h"
#include "nad/norm_names.h"
#include "test_streams.h"
#include "verify/calc_entry.h"
#include "verify/load_cases.h"
#include "verify/task_record.h"

namespace verify_test {

enum class Code { DIN1045_1, EN_Recommended };

struct Task {
  Stb_Verification_Record t{};

  explicit Task(Code code = Code::DIN1045_1) {
    Stb_Init_Verification_Record(&t);
    Nad_Set_Norm_Edition(0);
    Stbmat_Create_Set(&t.materials, 1, 2);
    Stbmat_Set& m = t.materials;
    m.norm_code = 1;
    if (code == Code::EN_Recommended) {
      m.ec2_flag = 1;
      Nad_Init_EC2_Defaults(4, m.ec2);
    } else {
      Nad_Init_EC2_Defaults(1, m.ec2);
    }
    Stbmat_Concrete_Record& c = m.concrete[0];
    c.grade = 9;  // C30/37
    c.density = 2400.0;
    c.alpha = 0.85;
    c.reinforced_mark = 1.0;
    for (int i = 0; i < 2; ++i) m.steel[i].grade = 4;  // B500
    // A rectangle 30 x 60 cm with 5 cm axis distances, designed.
    t.section_type = 0;
    t.h = 60.0;
    t.b = 30.0;
    t.d_top = 5.0;
    t.d_bottom = 5.0;
    t.area = 0.18;
    t.calc_mode = 0;
    t.design_mode = 1;
    t.as_max_input = 8.0;
    t.as_max_in_percent = 1;
  }
  ~Task() {
    Stb_Free_Load_Case_List(&t.uls_cases);
    Stb_Free_Load_Case_List(&t.crack_cases);
    Stb_Free_Load_Case_List(&t.fatigue_cases);
    Stb_Free_Load_Case_List(&t.stress_cases);
    Stb_Free_Load_Case_List(&t.tightness_cases);
    Stb_Free_Load_Case_List(&t.fire_cases);
    Stb_Free_Work_Array(reinterpret_cast<void**>(&t.case_results));
    Stb_Free_Work_Array(&t.fire_nodes);
    Stb_Free_Work_Array(&t.fire_points);
    Stb_Free_Work_Array(reinterpret_cast<void**>(&t.fire_strip_temperatures));
    Stb_Free_Work_Array(reinterpret_cast<void**>(&t.fire_strip_factors));
    Stbmat_Free_Set(&t.materials);
    Nad_Set_Norm_Edition(0);
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // A plate-like strip of the type, 100 cm wide and 25 cm deep, directions
  // 1 (x, axis distances 3 cm) and 2 (y, 5 cm) at right angles.
  void Plate_Strip(int type) {
    t.section_type = type;
    t.b = 100.0;
    t.h = 25.0;
    t.d_top = t.d_bottom = 3.0;
    t.d_top_2 = t.d_bottom_2 = 5.0;
    t.area = 0.25;
    t.angle_1 = 0.0;
    t.angle_2 = 90.0;
    t.transformation_method = 0;
  }

  // Design load cases {gamma, n_1, m_1, v, t} with their result records.
  struct Case {
    double gamma, n, m, v = 0.0, torsion = 0.0;
  };
  void Set_Cases(const std::vector<Case>& cases) {
    const int n = static_cast<int>(cases.size());
    Stb_Alloc_Case_Array(&t.uls_cases.cases, n);
    Stb_Alloc_Case_Results(&t.case_results, n);
    t.uls_cases.count = n;
    for (int i = 0; i < n; ++i) {
      Stb_Design_Load_Case& d = t.uls_cases.cases[i];
      d.gamma = cases[i].gamma;
      d.n_1 = cases[i].n;
      d.m_1 = cases[i].m;
      d.v = cases[i].v;
      d.t = cases[i].torsion;
    }
  }
  // Input load cases of a plate-like section (twenty values each).
  void Set_Input_Cases(const std::vector<std::vector<double>>& inputs) {
    const int n = static_cast<int>(inputs.size());
    Stb_Alloc_Input_Array(&t.uls_cases.input_cases, n);
    t.uls_cases.input_count = n;
    for (int i = 0; i < n; ++i)
      for (std::size_t k = 0; k < inputs[i].size() && k < 20; ++k)
        t.uls_cases.input_cases[i].value[k] = inputs[i][k];
  }

  // Runs the entry; the error-stream text (code page 850) into *messages.
  int Run(std::string* messages = nullptr) {
    FILE* err = std::tmpfile();
    const int rc = Stb_Calc_Verification(&t, err);
    if (messages) *messages = Test_Stream_All(err);
    if (err) std::fclose(err);
    return rc;
  }

  const Stb_Load_Case_Result& Result(int i) const { return t.case_results[i]; }
};

}  // namespace verify_test
