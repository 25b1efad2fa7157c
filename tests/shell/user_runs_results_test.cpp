// User-like runs of `vardane` with xdotool on a server of their own, one per
// feature of the result windows: marks set with the mouse and the menu and
// "Get new alignment" (bare and under openbox), the dot matrix from the
// Operation menu, and the graph redrawn at the other size from the Options.
// The windows are kept as PNG files in build/test-artifacts.
#include "tests/shell/session.h"

#include <X11/Xutil.h>

#include "engine/common/graph_picture.h"
#include "engine/common/marks.h"
#include "engine/common/results.h"
#include "tests/shell/alignment_text.h"

namespace shell_test {
namespace {

const char* const kMainTitle = "Vardane: sequence alignment, version 1.0";
const char* const kGraphTitle = "All optimal alignments & current alignment";

// Black pixels of a window in [x0, x1) x [y0, y1), as the screen shows them.
int screen_ink(Session& s, Window w, int x0, int y0, int x1, int y1) {
  const auto [ww, wh] = s.size(w);
  x1 = std::min(x1, ww);
  y1 = std::min(y1, wh);
  if (x1 <= x0 || y1 <= y0) return 0;
  XImage* img = XGetImage(s.dpy(), w, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
  if (!img) return -1;
  int k = 0;
  for (int y = 0; y < y1 - y0; ++y)
    for (int x = 0; x < x1 - x0; ++x) k += XGetPixel(img, x, y) == BlackPixel(s.dpy(), DefaultScreen(s.dpy()));
  XDestroyImage(img);
  return k;
}

bool eventually(const std::function<bool()>& ok, double seconds = 10) {
  for (double t = 0; t < seconds; t += 0.1) {
    if (ok()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return ok();
}

class ResultRun : public UserRunTest {
 protected:
  // Starts the program on a file with the two sequences, reads them with
  // the mouse and the Get buttons, and chooses an Operation item by the
  // keyboard (`downs` times Down, then `more` keys). Returns the main window.
  Window start(Session& s, const std::string& tag, const std::string& s1, const std::string& s2,
               int downs, const std::string& more = "Return") {
    file_ = temp_path("run-" + tag + ".txt");
    write_file(file_, s1 + "\n" + s2 + "\n");
    s.start_app(file_, artifacts_dir() + "/user_run_" + tag + "_stderr.txt");
    const Window main = s.find(kMainTitle);
    if (!main) s.diagnose("user_run_" + tag);
    if (!main) return 0;
    std::this_thread::sleep_for(300ms);
    s.drag(main, 130, 600, text_line_y(0));
    EXPECT_EQ(trimmed(s.primary()), s1);
    s.click(main, 60, 110 + 11);  // "Get sequence 1"
    s.drag(main, 130, 600, text_line_y(1));
    EXPECT_EQ(trimmed(s.primary()), s2);
    s.click(main, 60, 135 + 11);  // "Get sequence 2"
    menu(s, main, operation_button->x() + operation_button->w() / 2, downs, more);
    return main;
  }
  // Opens the menu of the button at (x, 12) and picks by the keyboard.
  static void menu(Session& s, Window w, int x, int downs, const std::string& more = "Return") {
    s.click(w, x, 12);
    std::string keys;
    for (int i = 0; i < downs; ++i) keys += " Down";
    s.xdo("key --delay 80" + keys + " " + more + " sleep 0.3");
  }
  // Quits through the window manager's close and the question's " Yes ".
  static void quit(Session& s, Window main, const std::vector<Window>& others) {
    s.wm_close(main);
    std::vector<Window> known = others;
    known.push_back(main);
    const Window q = s.other_window(known);
    ASSERT_NE(q, 0u) << "no quit question";
    s.click(q, (s.size(q).first - 132) / 2 + 30, 20 + 24 + 12 + 15);
    EXPECT_EQ(s.wait_app(10), 0);
  }
  void TearDown() override {
    if (!file_.empty()) std::remove(file_.c_str());
    UserRunTest::TearDown();
  }
  std::string file_;

  // Click a node off the shown path, set it as the between mark, a left and
  // a right mark on the path around it, all through the menu; "Get new
  // alignment"; the inserted alignment passes the three nodes, costs the
  // optimum and is the one the same steps give in this process.
  void marks_and_new_alignment(bool with_wm) {
    if (with_wm && !have("openbox")) GTEST_SKIP() << "openbox is missing";
    const std::string tag = with_wm ? "marks_openbox" : "marks_bare";
    const std::string s1 = "ACCAGGTTACCAGTACCAGT", s2 = "ACAGGTACAGTACAGT";
    // The same steps in this process: the marks and the alignment to expect.
    NoticeRecorder rec;
    read_sequences(s1, s2);
    choose_operation("Global optimal alignment");
    const float optimum = wert;
    Node left{-1, -1}, between{-1, -1}, right{-1, -1};
    std::string want1, want2;
    std::vector<Node> path;
    for (uint32_t k = 0; k + 1 < hilfs_al.length() && hilfs_al[k] != -1; k += 2)
      path.push_back({hilfs_al[k], hilfs_al[k + 1]});
    auto inner = [&](const Node& p) { return p.first >= 1 && p.second >= 1 && p != Node(n, m); };
    for (int by = 1; by <= m && want1.empty(); ++by)
      for (int bx = 1; bx <= n && want1.empty(); ++bx) {
        if (hilfs_gr(uint32_t(bx), uint32_t(by)) != 1 || std::count(path.begin(), path.end(), Node(bx, by)))
          continue;
        for (const Node& l : path)
          for (const Node& r : path) {
            if (!want1.empty() || !inner(l) || !inner(r) || l.first > bx || l.second > by ||
                r.first < bx || r.second < by)
              continue;
            mark_button->choose("Delete all");
            for (const auto& [item, at] : {std::pair{"Choose between", Node(bx, by)},
                                           {"Choose left", l}, {"Choose right", r}}) {
              mo_x = at.first;
              mo_y = at.second;
              mark_button->choose(item);
            }
            new_alignment_button->press();
            if (computing == 5) run_operation(5);
            if (rec.seen.empty()) {
              left = l, between = {bx, by}, right = r;
              want1 = al_seq1.c_str();
              want2 = al_seq2.c_str();
            }
            rec.seen.clear();  // refused: the shown alignment is unchanged
          }
      }
    ASSERT_FALSE(want1.empty()) << "no between mark with a new alignment";

    Session s(with_wm);
    ASSERT_TRUE(s.ok()) << "no X server, or openbox did not take a probe window into a frame";
    const Window main = start(s, tag, s1, s2, 1);
    ASSERT_NE(main, 0u);
    const Window graph = s.find(kGraphTitle);
    const Window out = s.find("Alignment output");
    const Window info = s.find("Alignment information");
    ASSERT_NE(graph, 0u);
    ASSERT_NE(out, 0u);
    std::this_thread::sleep_for(300ms);
    s.screenshot(graph, "user_run_" + tag + "_graph_before");
    const int mark_x = mark_button->x() + mark_button->w() / 2;
    for (const auto& [downs, at] : {std::pair{2, between}, {1, left}, {3, right}}) {
      s.click(graph, node_px(at.first), 80 + node_py(at.second));
      menu(s, graph, mark_x, downs);
    }
    s.screenshot(graph, "user_run_" + tag + "_graph_marks");
    // The marks are drawn: the squares of the three nodes show.
    for (const Node& p : {left, between, right})
      EXPECT_GT(screen_ink(s, graph, node_px(p.first) - 3, 80 + node_py(p.second) - 10,
                           node_px(p.first) + 4, 80 + node_py(p.second) + 10),
                20);
    s.click(graph, new_alignment_button->x() + new_alignment_button->w() / 2, 12);
    std::this_thread::sleep_for(500ms);
    s.screenshot(graph, "user_run_" + tag + "_graph_after");
    s.screenshot(out, "user_run_" + tag + "_output_after");

    // The new alignment into the text, saved, and read back.
    s.click(main, 400, 440);
    s.xdo("key ctrl+End");
    s.click(out, 80, 12);  // "Insert alignment into text"
    s.click(main, 400, 440);
    s.xdo("key ctrl+s");
    std::string a1, a2;
    ASSERT_TRUE(eventually([&] {
      const std::string t = read_file(file_);
      const size_t p = t.find("\nAlignment:\n\n");
      if (p == std::string::npos) return false;
      std::stringstream rest(t.substr(p + 13));
      std::getline(rest, a1);
      std::string blank;
      std::getline(rest, blank);
      std::getline(rest, a2);
      return !a2.empty();
    })) << read_file(file_);
    const std::set<Node> passed = text_nodes(a1, a2);
    for (const Node& p : {left, between, right})
      EXPECT_TRUE(passed.count(p)) << p.first << "," << p.second << " " << a1 << " / " << a2;
    EXPECT_EQ(text_cost(a1, a2), double(optimum));
    EXPECT_EQ(a1, want1);
    EXPECT_EQ(a2, want2);
    quit(s, main, {graph, out, info});
  }
};

TEST_F(ResultRun, MarksAndNewAlignmentBareServer) { marks_and_new_alignment(false); }
TEST_F(ResultRun, MarksAndNewAlignmentUnderOpenbox) { marks_and_new_alignment(true); }

// " Operation " → "Dot matrix" → "small": the window comes up with a dot
// for every pair of equal letters.
TEST_F(ResultRun, DotMatrixFromTheMenu) {
  const bool with_wm = have("openbox");
  Session s(with_wm);
  ASSERT_TRUE(s.ok());
  const std::string s1 = "ACGTTGCATGCAACGTAGCTAGCTAGGCTAACGTTGCAACG", s2 = "TGCATGCTACGTAGCAGCTAGGCTACGCA";
  const Window main = start(s, "dot_matrix", s1, s2, 5, "Right Down Return");
  ASSERT_NE(main, 0u);
  const Window dot = s.find("Dot matrix");
  ASSERT_NE(dot, 0u) << "the dot matrix window did not appear";
  std::this_thread::sleep_for(300ms);
  s.screenshot(dot, "user_run_dot_matrix");
  EXPECT_FALSE(s.visible("Alignment output"));
  int wrong = 0;
  for (int j = 1; j <= int(s2.size()); ++j)
    for (int i = 1; i <= int(s1.size()); ++i) {
      const bool dot_shown = screen_ink(s, dot, 2 * i + 20, 25 + 2 * j + 15, 2 * i + 22, 25 + 2 * j + 17) == 4;
      wrong += dot_shown != (s1[i - 1] == s2[j - 1]);
    }
  EXPECT_EQ(wrong, 0);
  quit(s, main, {dot});
}

// " Options ": "small" and "Ok" draw the graph again at half the spacing.
TEST_F(ResultRun, GraphSizeFromTheOptions) {
  Session s(false);
  ASSERT_TRUE(s.ok());
  const std::string s1 = "ACGTTGCATGCAACGTAGCTAGCTAGGCTAACG", s2 = "ACGTGCATGCTACGTAGCAGCTAGGCTACG";
  const Window main = start(s, "options", s1, s2, 1);
  ASSERT_NE(main, 0u);
  const Window graph = s.find(kGraphTitle);
  ASSERT_NE(graph, 0u);
  const int n1 = int(s1.size());
  // The graph's ink ends at the last node: X(n) at 8 pixels per step, then 4.
  auto ink_right_of = [&](int x) { return screen_ink(s, graph, x, 80, 465, 465); };
  ASSERT_TRUE(eventually([&] { return ink_right_of(8 * n1 + 20) > 0 && ink_right_of(8 * n1 + 32) == 0; }));
  s.screenshot(graph, "user_run_options_graph_big");
  s.click(main, options_button->x() + options_button->w() / 2, 12);
  const Window options = s.find("Options");
  ASSERT_NE(options, 0u);
  std::this_thread::sleep_for(300ms);
  s.screenshot(options, "user_run_options_window");
  s.click(options, panel_big->fl()->x() + 20, panel_big->fl()->y() + 11);
  s.xdo("key --delay 80 Down Return sleep 0.3");
  s.screenshot(options, "user_run_options_small_chosen");
  s.click(options, 110 + 15, 135 + 11);  // "Ok"
  EXPECT_TRUE(eventually([&] { return !s.visible("Options"); }));
  EXPECT_TRUE(eventually([&] { return ink_right_of(4 * n1 + 10) > 0 && ink_right_of(4 * n1 + 22) == 0; }))
      << "the graph was not drawn at the small size";
  s.screenshot(graph, "user_run_options_graph_small");
  quit(s, main, {graph, s.find("Alignment output"), s.find("Alignment information")});
}

}  // namespace
}  // namespace shell_test
