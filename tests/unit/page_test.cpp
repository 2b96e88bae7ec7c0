// The two page writers: every fixed line of kz.htm and kz_k.htm as bytes,
// the grid fields, the hint arrays, the red note, CR LF line ends and the
// refusal to touch anything when a page cannot be created.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "driver/puzzle_state.h"
#include "output/answer_page.h"
#include "output/puzzle_page.h"
#include "platform/platform.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// A valid solution and the puzzle left by blanking every cell with
// (r + 2c) % 3 == 0: three blanks in every row, clues elsewhere.
constexpr const char* kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

std::string puzzle_text() {
    std::string s = kSolution;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if ((r + 2 * c) % 3 == 0) s[9 * (r - 1) + (c - 1)] = '0';
        }
    }
    return s;
}

// Splits a file at CR LF; a line end of any other kind fails the test.
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line has no CR LF";
            out.push_back(bytes.substr(start));
            break;
        }
        out.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    for (const std::string& line : out) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray CR or LF in a line";
    }
    return out;
}

class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        test::reset_state();
        test::load_grid(kSolution);
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) ps.solution_grid[r][c] = ps.puzzle_grid[r][c];
        }
        test::load_grid(puzzle_text().c_str());
        ps.puzzle_type = kTypeOrdinaryEasy;
        ps.difficulty_level = 0;
    }

    std::vector<std::string> puzzle_page() {
        EXPECT_EQ(write_puzzle_page("."), 0);
        EXPECT_EQ(platform::file_set_commit(), 0);
        return lines_of(fake::platform().files["kz.htm"]);
    }
    std::vector<std::string> answer_page() {
        EXPECT_EQ(write_answer_page("."), 0);
        EXPECT_EQ(platform::file_set_commit(), 0);
        return lines_of(fake::platform().files["kz_k.htm"]);
    }
};

// The puzzle page's lines that never depend on the puzzle, by line number.
const std::pair<int, const char*> kFixedRows[] = {
    {1, R"~(<html>)~"},
    {2, R"~(<head>)~"},
    {3, R"~(<title> 数字のお遊び </title>)~"},
    {4, R"~(<SCRIPT LANGUAGE="JavaScript">)~"},
    {5, R"~(  var today1=new Date();)~"},
    {6, R"~(  var s1=today1.getTime();)~"},
    {7, R"~(  var x=" ";)~"},
    {8, R"~(  var i,se,mi,hy=0,b=0;)~"},
    {11, R"~(  function nanF1(f){)~"},
    {12, R"~(    f.value=x;)~"},
    {13, R"~(  })~"},
    {14, R"~(  function nanF2(d){)~"},
    {15, R"~(    if(d==0){)~"},
    {16, R"~(      x=" ";)~"},
    {17, R"~(    } else {)~"},
    {18, R"~(      x="."+d;)~"},
    {19, R"~(    })~"},
    {20, R"~(  })~"},
    {21, R"~(  function nanF3(){)~"},
    {22, R"~(    var today2=new Date();)~"},
    {23, R"~(    var s2=today2.getTime();)~"},
    {24, R"~(    var a=new Array(81);)~"},
    {25, R"~(    var j,m,n;)~"},
    {26, R"~(    if(b==0){)~"},
    {27, R"~(      se=Math.floor((s2-s1)/1000);)~"},
    {28, R"~(      mi=Math.floor(se/60);)~"},
    {29, R"~(      se=se-mi*60;)~"},
    {30, R"~(    })~"},
    {31, R"~(    m=0;)~"},
    {32, R"~(    for(i=0;i<81;i++){)~"},
    {33, R"~(      n=document.nan1.nanN[i].value.substring(1,2);)~"},
    // A field counts as filled only when its second character is a digit 1-9.
    {34, R"~(      if(n.length==1&&"123456789".indexOf(n)>=0){)~"},
    {35, R"~(        a[i]=n.charCodeAt(0)-48;)~"},
    {36, R"~(      } else {)~"},
    {37, R"~(        m=2;)~"},
    {38, R"~(        a[i]=0;)~"},
    {39, R"~(      })~"},
    {40, R"~(    })~"},
    {41, R"~(    if(m==2){)~"},
    {42, R"~(      b=0;)~"},
    {43, R"~(      if(hy==0){)~"},
    {44, R"~(        alert("まだ入力が終わっていません"+"\n"+mi+"分"+se+"秒経過");)~"},
    {45, R"~(      } else {)~"},
    {46, R"~(        alert("まだ入力が終わっていません");)~"},
    {47, R"~(      })~"},
    {48, R"~(    } else {)~"},
    // Every unit must hold 1-9 once (bit mask 1022), not merely sum to 45.
    {50, R"~(      for(i=0;i<u;i++){)~"},
    {51, R"~(        n=0;)~"},
    {52, R"~(        for(j=0;j<9;j++){)~"},
    {53, R"~(          k=i*9+j;)~"},
    {54, R"~(          if(i>=27){)~"},
    {55, R"~(            k=(i==27)?j*10:j*8+8;)~"},
    {56, R"~(          } else if(i>=18){)~"},
    {57, R"~(            k=(Math.floor((i-18)/3)*3+Math.floor(j/3))*9+(i-18)%3*3+j%3;)~"},
    {58, R"~(          } else if(i>=9){)~"},
    {59, R"~(            k=(i-9)+j*9;)~"},
    {60, R"~(          })~"},
    {61, R"~(          n=n|(1<<a[k]);)~"},
    {62, R"~(        })~"},
    {63, R"~(        if(n!=1022){)~"},
    {64, R"~(          m=1;)~"},
    {65, R"~(        })~"},
    {66, R"~(      })~"},
    {67, R"~(      if(hy==0){)~"},
    {68, R"~(        if(m==0){)~"},
    {69, R"~(          b=1;)~"},
    {70, R"~(          if(mi<10){)~"},
    {71, R"~(            alert("おめでとう！！！　正解です"+"\n"+"今回はわずか"+mi+"分"+se+"秒でした"+"\n"+"早いですね　簡単でしたか？");)~"},
    {72, R"~(          } else {)~"},
    {73, R"~(            alert("おめでとう！！正解です"+"\n"+"時間は"+mi+"分"+se+"秒でした");)~"},
    {74, R"~(          })~"},
    {75, R"~(        } else {)~"},
    {76, R"~(          b=0;)~"},
    {77, R"~(          alert("間違っていると思いますが・・・"+"\n"+mi+"分"+se+"秒経過");)~"},
    {78, R"~(        })~"},
    {79, R"~(      } else {)~"},
    {80, R"~(        if(m==0){)~"},
    {81, R"~(          b=1;)~"},
    {82, R"~(          alert("正解です");)~"},
    {83, R"~(        } else {)~"},
    {84, R"~(          b=0;)~"},
    {85, R"~(          alert("間違っていると思いますが・・・");)~"},
    {86, R"~(        })~"},
    {87, R"~(      })~"},
    {88, R"~(    })~"},
    {89, R"~(  })~"},
    {90, R"~(  function nanF4(){)~"},
    {91, R"~(    var j,k,m,n,o,p;)~"},
    {92, R"~(    hy=1;)~"},
    {93, R"~(    for(i=0;i<81;i++){)~"},
    {94, R"~(      k=kai_xy[i];)~"},
    {95, R"~(      if(kai_d[i]==0){)~"},
    {96, R"~(        break;)~"},
    {97, R"~(      })~"},
    {98, R"~(      o=Math.floor(kai_d[i]/10);)~"},
    {99, R"~(      p=kai_d[i]-o*10;)~"},
    {100, R"~(      j=document.nan1.nanN[k].value.substring(1,2);)~"},
    {101, R"~(      m=Math.floor(k/9)+1;)~"},
    {102, R"~(      n=k-(m-1)*9+1;)~"},
    {103, R"~(      if(p!=j){)~"},
    {104, R"~(        if(o==0){)~"},
    {105, R"~(          alert("横"+n+"縦"+m+"は"+p+"です");)~"},
    {106, R"~(        } else {)~"},
    {107, R"~(          if(o==1){)~"},
    {108, R"~(            alert("やや難しいかもしれませんが\n横"+n+"縦"+m+"は"+p+"です");)~"},
    {109, R"~(          } else if(o==2){)~"},
    {110, R"~(            alert("難しいかもしれませんが\n横"+n+"縦"+m+"は"+p+"です");)~"},
    {111, R"~(          } else if(o==3){)~"},
    // Kind 3 names the xyz-wing, kind 4 the swordfish.
    {112, R"~(            alert("かなり難しいかもしれませんが\n横"+n+"縦"+m+"は"+p+"です\nヒントは xyzWing です");)~"},
    {113, R"~(          } else if(o==4){)~"},
    {114, R"~(            alert("かなり難しいかもしれませんが\n横"+n+"縦"+m+"は"+p+"です\nヒントは sword fish です");)~"},
    {115, R"~(          } else {)~"},
    {116, R"~(            alert("山勘ですが\n横"+n+"縦"+m+"は"+p+"です");)~"},
    {117, R"~(          })~"},
    {118, R"~(        })~"},
    {119, R"~(        break;)~"},
    {120, R"~(      })~"},
    {121, R"~(    })~"},
    {122, R"~(  })~"},
    {123, R"~(  function nanF5(){)~"},
    {124, R"~(    var w=window.open("kz_k.htm","zoru","WIDTH=280,HEIGHT=250");)~"},
    {125, R"~(    hy=1;)~"},
    {126, R"~(  })~"},
    // End of the head, start of the grid's form.
    {127, R"~(</SCRIPT>)~"},
    {128, R"~(</head>)~"},
    {129, R"~(<body background="images/back.gif" bgproperties=fixed>)~"},
    {130, R"~(<font color="darkblue" face="AR P丸ゴシック体M","ＭＳ 明朝">)~"},
    {131, R"~(<font size=3>)~"},
    {132, R"~(<center>)~"},
    {133, R"~(<form name="nan1">)~"},
    {134, R"~(<SCRIPT LANGUAGE="JavaScript">)~"},
    // The button form.
    {245, R"~(</SCRIPT>)~"},
    {246, R"~(</form>)~"},
    {247, R"~(<form name="nan2">)~"},
    {248, R"~(<SCRIPT LANGUAGE="JavaScript">)~"},
    {249, R"~(document.write("<input type='button' value=' ' onClick='nanF2(0)'>");)~"},
    {250, R"~(document.write("<input type='button' value='1' onClick='nanF2(1)'>");)~"},
    {251, R"~(document.write("<input type='button' value='2' onClick='nanF2(2)'>");)~"},
    {252, R"~(document.write("<input type='button' value='3' onClick='nanF2(3)'>");)~"},
    {253, R"~(document.write("<input type='button' value='4' onClick='nanF2(4)'>");)~"},
    {254, R"~(document.write("<input type='button' value='5' onClick='nanF2(5)'>");)~"},
    {255, R"~(document.write("<input type='button' value='6' onClick='nanF2(6)'>");)~"},
    {256, R"~(document.write("<input type='button' value='7' onClick='nanF2(7)'>");)~"},
    {257, R"~(document.write("<input type='button' value='8' onClick='nanF2(8)'>");)~"},
    {258, R"~(document.write("<input type='button' value='9' onClick='nanF2(9)'>");)~"},
    {259, R"~(document.write("<input type='button' value='ok' onClick='nanF3()'>");)~"},
    {260, R"~(document.write("<input type='button' value='?' onClick='nanF4()'>");)~"},
    {261, R"~(document.write("<input type='button' value='Ans' onClick='nanF5()'>");)~"},
    {262, R"~(</SCRIPT>)~"},
    {263, R"~(</form>)~"},
};

constexpr const char* kFooter[] = {
    R"~(入力する数字を選択し入力する箇所をクリック<br>)~",
    R"~(入力が終了したら「ＯＫ」をクリック<br><br>)~",
    R"~(<a href="kz.htm"><img src="images/modoru.gif"></a>)~",
    R"~(</center>)~",
    R"~(</font>)~",
    R"~(</body>)~",
    R"~(</html>)~",
};

constexpr const char* kCellPrefix = R"~(  document.write("<input name='nanN' type='text' size=1 value=')~";
constexpr const char* kBoxSeparator = R"~(  document.write("<img src='images/nan1.bmp'>");)~";
constexpr const char* kRowEnd = R"~(  document.write("<br>");)~";
constexpr const char* kBandSeparator = R"~(  document.write("<img src='images/nan2.bmp'><br>");)~";

// The 110 grid lines for `cells` (81 characters, '0' for an empty field,
// which gets the focus handler).
std::vector<std::string> grid_lines(const std::string& cells) {
    std::vector<std::string> out;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const char d = cells[9 * r + c];
            out.push_back(test::sjis(kCellPrefix) +
                          (d == '0' ? std::string("' onFocus='nanF1(this)'>\");") : std::string(" ") + d + "'>\");"));
            if (c == 2 || c == 5) out.push_back(test::sjis(kBoxSeparator));
        }
        out.push_back(test::sjis(kRowEnd));
        if (r == 2 || r == 5) out.push_back(test::sjis(kBandSeparator));
    }
    return out;
}

TEST_F(PageTest, PuzzlePageFixedLinesAreExactForEveryType) {
    for (int type = 1; type <= 6; ++type) {
        SCOPED_TRACE("puzzle_type " + std::to_string(type));
        fake::reset();
        ps.puzzle_type = type;
        ps.difficulty_level = type == 2 || type == 5 ? 2 : 0;
        const std::vector<std::string> lines = puzzle_page();
        ASSERT_EQ(lines.size(), type == 1 ? 270u : 273u);
        for (const auto& [row, text] : kFixedRows) {
            EXPECT_EQ(lines[row - 1], test::sjis(text)) << "line " << row;
        }
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(lines[lines.size() - 7 + i], test::sjis(kFooter[i])) << "footer line " << i + 1;
        }
    }
}

TEST_F(PageTest, UnitCheckTakesInTheDiagonalsOnlyOnDiagonalPuzzles) {
    const std::pair<int, const char*> cases[] = {
        {1, "      var k,u=27;"}, {2, "      var k,u=27;"}, {3, "      var k,u=27;"},
        {4, "      var k,u=29;"}, {5, "      var k,u=29;"}, {6, "      var k,u=29;"},
    };
    for (const auto& [type, line] : cases) {
        fake::reset();
        ps.puzzle_type = type;
        EXPECT_EQ(puzzle_page()[48], line) << "puzzle_type " << type;
    }
}

TEST_F(PageTest, RedNoteFollowsTypeAndDifficulty) {
    struct Case {
        int type, level;
        const char* note;  // nullptr: no note
    };
    const Case cases[] = {
        {1, 0, nullptr},
        {2, 1, "やや難問です<br>"},
        {2, 2, "難問です<br>"},
        {2, 3, "超難問です<br>"},
        {2, 4, "超難問です<br>"},
        {3, 0, "山勘問題です<br>"},
        {4, 0, "斜めにも１～９が揃います<br>"},
        {5, 1, "斜めにも１～９が揃います・やや難問です<br>"},
        {5, 2, "斜めにも１～９が揃います・難問です<br>"},
        {5, 3, "斜めにも１～９が揃います・超難問です<br>"},
        {5, 4, "斜めにも１～９が揃います・超難問です<br>"},
        {6, 0, "斜めにも１～９が揃います・超超難問です<br>"},
        {6, 4, "斜めにも１～９が揃います・超超難問です<br>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level));
        fake::reset();
        ps.puzzle_type = c.type;
        ps.difficulty_level = c.level;
        const std::vector<std::string> lines = puzzle_page();
        if (c.note == nullptr) {
            ASSERT_EQ(lines.size(), 270u);
            for (const std::string& line : lines) EXPECT_NE(line, "<font color=\"red\">");
            EXPECT_EQ(lines[263], test::sjis(kFooter[0]));
        } else {
            ASSERT_EQ(lines.size(), 273u);
            EXPECT_EQ(lines[263], "<font color=\"red\">");
            EXPECT_EQ(lines[264], test::sjis(c.note));
            EXPECT_EQ(lines[265], "<font color=\"darkblue\">");
        }
    }
}

TEST_F(PageTest, WaveDashIsTheCp932Pair8160) {
    ps.puzzle_type = kTypeDiagonalEasy;
    const std::string note = puzzle_page()[264];
    EXPECT_EQ(note.substr(0, 14), "\x8e\xce\x82\xdf\x82\xc9\x82\xe0\x82\x50\x81\x60\x82\x58");
}

TEST_F(PageTest, PuzzleGridHasClueAndEmptyFields) {
    const std::vector<std::string> lines = puzzle_page();
    const std::vector<std::string> expected = grid_lines(puzzle_text());
    ASSERT_EQ(expected.size(), 110u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[134 + i], expected[i]) << "line " << 135 + i;
    // Only empty fields carry the focus handler: 27 of them here.
    int handlers = 0;
    for (const std::string& line : lines) handlers += line.find("onFocus") != std::string::npos;
    EXPECT_EQ(handlers, 27);
}

TEST_F(PageTest, HintArraysListHintsUpToTheTerminatingZero) {
    // No hints.
    std::vector<std::string> lines = puzzle_page();
    EXPECT_EQ(lines[8], "  var kai_d=new Array(0);");
    EXPECT_EQ(lines[9], "  var kai_xy=new Array(0);");

    // Two hints; what follows the terminating 0 is not written.
    fake::reset();
    ps.hint_codes[0] = 25, ps.hint_cells[0] = 24;
    ps.hint_codes[1] = 93, ps.hint_cells[1] = 0;
    ps.hint_codes[2] = 0, ps.hint_cells[2] = 80;
    ps.hint_codes[3] = 11, ps.hint_cells[3] = 5;
    lines = puzzle_page();
    EXPECT_EQ(lines[8], "  var kai_d=new Array(25,93,0);");
    EXPECT_EQ(lines[9], "  var kai_xy=new Array(24,0,0);");

    // A full list: 70 hints and the terminating 0.
    fake::reset();
    std::string codes = "  var kai_d=new Array(", cells = "  var kai_xy=new Array(";
    for (int i = 0; i < kHintListSize - 1; ++i) {
        ps.hint_codes[i] = 10 * (i % 5) + 1 + i % 9;
        ps.hint_cells[i] = 80 - i;
        codes += std::to_string(ps.hint_codes[i]) + ",";
        cells += std::to_string(ps.hint_cells[i]) + ",";
    }
    ps.hint_codes[kHintListSize - 1] = 0;
    lines = puzzle_page();
    EXPECT_EQ(lines[8], codes + "0);");
    EXPECT_EQ(lines[9], cells + "0);");
}

TEST_F(PageTest, EveryLineEndsWithCrLf) {
    ASSERT_EQ(write_puzzle_page("."), 0);
    ASSERT_EQ(write_answer_page("."), 0);
    ASSERT_EQ(platform::file_set_commit(), 0);
    for (const char* name : {"kz.htm", "kz_k.htm"}) {
        const std::string& bytes = fake::platform().files[name];
        ASSERT_GE(bytes.size(), 2u) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool lone_lf = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
            const bool lone_cr = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
            EXPECT_FALSE(lone_lf || lone_cr) << name << " byte " << i;
        }
    }
}

TEST_F(PageTest, PageThatCannotBeCreatedIsNotTouched) {
    auto& fs = fake::platform();
    fs.unwritable["kz.htm"] = true;
    fs.unwritable["kz_k.htm"] = true;
    fs.files["kz_k.htm"] = "earlier answer";
    EXPECT_EQ(write_puzzle_page("."), 1);
    EXPECT_EQ(write_answer_page("."), 1);
    EXPECT_EQ(fs.files.count("kz.htm"), 0u);
    EXPECT_EQ(fs.files["kz_k.htm"], "earlier answer");
    EXPECT_TRUE(fs.pending.empty());
    EXPECT_TRUE(fs.console.empty());
}

TEST_F(PageTest, AnswerPageShowsTheSolution) {
    const std::vector<std::string> lines = answer_page();
    ASSERT_EQ(lines.size(), 124u);
    const char* head[] = {
        R"~(<html>)~",
        R"~(<head>)~",
        R"~(<title> 数字のお遊び </title>)~",
        R"~(</head>)~",
        R"~(<body background="images/back.gif" bgproperties=fixed>)~",
        R"~(<font color="darkblue" face="AR P丸ゴシック体M","ＭＳ 明朝">)~",
        R"~(<font size=3>)~",
        R"~(<center>)~",
        R"~(<SCRIPT LANGUAGE="JavaScript">)~",
    };
    const char* tail[] = {"</SCRIPT>", "</center>", "</font>", "</body>", "</html>"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[i], test::sjis(head[i])) << "line " << i + 1;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[119 + i], tail[i]) << "line " << 120 + i;
    const std::vector<std::string> expected = grid_lines(kSolution);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[9 + i], expected[i]) << "line " << 10 + i;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("<form name="), std::string::npos);
        EXPECT_EQ(line.find("nanF"), std::string::npos);
    }
}

}  // namespace
}  // namespace kz
