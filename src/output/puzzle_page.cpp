// kz.htm: the playable puzzle page.
//
// The page is a fixed HTML document with an embedded script; only a few of
// its lines depend on the puzzle: the two hint arrays (kai_d holds
// kind*10 + digit, kai_xy the row-major cell index of the same hint), the 81
// fields of the grid, the number of units the "ok" check walks (27, or 29
// when the long diagonals are units too) and the red note naming the kind of
// puzzle.  Everything else is written verbatim from the tables below, one
// table row per line, so that the page keeps its exact line-for-line shape:
// 270 lines for an easy ordinary puzzle, 273 for every other kind.
//
// The "ok" check compares each unit's digits against 1-9 as a bit mask; a
// field's second character is read as a digit (never evaluated), and a field
// without a digit there counts as not yet filled in.
#include "output/puzzle_page.h"

#include <cstdio>
#include <cstring>

#include "core/published_puzzle.h"
#include "core/puzzle_type.h"
#include "output/page_grid.h"
#include "output/text_file.h"

namespace kz {

namespace {

constexpr const char* kHead[] = {
    R"~(<html>)~",
    R"~(<head>)~",
    R"~(<title> 数字のお遊び </title>)~",
    R"~(<SCRIPT LANGUAGE="JavaScript">)~",
    R"~(  var today1=new Date();)~",
    R"~(  var s1=today1.getTime();)~",
    R"~(  var x=" ";)~",
    R"~(  var i,se,mi,hy=0,b=0;)~",
};

// From the first script function up to the start of the unit check.
constexpr const char* kScriptUpToCheck[] = {
    R"~(  function nanF1(f){)~",
    R"~(    f.value=x;)~",
    R"~(  })~",
    R"~(  function nanF2(d){)~",
    R"~(    if(d==0){)~",
    R"~(      x=" ";)~",
    R"~(    } else {)~",
    R"~(      x="."+d;)~",
    R"~(    })~",
    R"~(  })~",
    R"~(  function nanF3(){)~",
    R"~(    var today2=new Date();)~",
    R"~(    var s2=today2.getTime();)~",
    R"~(    var a=new Array(81);)~",
    R"~(    var j,m,n;)~",
    R"~(    if(b==0){)~",
    R"~(      se=Math.floor((s2-s1)/1000);)~",
    R"~(      mi=Math.floor(se/60);)~",
    R"~(      se=se-mi*60;)~",
    R"~(    })~",
    R"~(    m=0;)~",
    R"~(    for(i=0;i<81;i++){)~",
    R"~(      n=document.nan1.nanN[i].value.substring(1,2);)~",
    R"~(      if(n.length==1&&"123456789".indexOf(n)>=0){)~",
    R"~(        a[i]=n.charCodeAt(0)-48;)~",
    R"~(      } else {)~",
    R"~(        m=2;)~",
    R"~(        a[i]=0;)~",
    R"~(      })~",
    R"~(    })~",
    R"~(    if(m==2){)~",
    R"~(      b=0;)~",
    R"~(      if(hy==0){)~",
    R"~(        alert("まだ入力が終わっていません"+"\n"+mi+"分"+se+"秒経過");)~",
    R"~(      } else {)~",
    R"~(        alert("まだ入力が終わっていません");)~",
    R"~(      })~",
    R"~(    } else {)~",
};

// The unit check's first line: u is the number of units to walk.
constexpr const char* kUnitCountOrdinary = R"~(      var k,u=27;)~";
constexpr const char* kUnitCountDiagonal = R"~(      var k,u=29;)~";

// Unit i: rows 0-8, columns 9-17, boxes 18-26 in reading order, then the
// main diagonal (27) and the anti-diagonal (28).  A unit is right when its
// digits set exactly bits 1-9 (1022).  Then the verdict, the hint and the
// answer functions.
constexpr const char* kScriptFromCheck[] = {
    R"~(      for(i=0;i<u;i++){)~",
    R"~(        n=0;)~",
    R"~(        for(j=0;j<9;j++){)~",
    R"~(          k=i*9+j;)~",
    R"~(          if(i>=27){)~",
    R"~(            k=(i==27)?j*10:j*8+8;)~",
    R"~(          } else if(i>=18){)~",
    R"~(            k=(Math.floor((i-18)/3)*3+Math.floor(j/3))*9+(i-18)%3*3+j%3;)~",
    R"~(          } else if(i>=9){)~",
    R"~(            k=(i-9)+j*9;)~",
    R"~(          })~",
    R"~(          n=n|(1<<a[k]);)~",
    R"~(        })~",
    R"~(        if(n!=1022){)~",
    R"~(          m=1;)~",
    R"~(        })~",
    R"~(      })~",
    R"~(      if(hy==0){)~",
    R"~(        if(m==0){)~",
    R"~(          b=1;)~",
    R"~(          if(mi<10){)~",
    R"~(            alert("おめでとう！！！　正解です"+"\n"+"今回はわずか"+mi+"分"+se+"秒でした"+"\n"+"早いですね　簡単でしたか？");)~",
    R"~(          } else {)~",
    R"~(            alert("おめでとう！！正解です"+"\n"+"時間は"+mi+"分"+se+"秒でした");)~",
    R"~(          })~",
    R"~(        } else {)~",
    R"~(          b=0;)~",
    R"~(          alert("間違っていると思いますが・・・"+"\n"+mi+"分"+se+"秒経過");)~",
    R"~(        })~",
    R"~(      } else {)~",
    R"~(        if(m==0){)~",
    R"~(          b=1;)~",
    R"~(          alert("正解です");)~",
    R"~(        } else {)~",
    R"~(          b=0;)~",
    R"~(          alert("間違っていると思いますが・・・");)~",
    R"~(        })~",
    R"~(      })~",
    R"~(    })~",
    R"~(  })~",
    R"~(  function nanF4(){)~",
    R"~(    var j,k,m,n,o,p;)~",
    R"~(    hy=1;)~",
    R"~(    for(i=0;i<81;i++){)~",
    R"~(      k=kai_xy[i];)~",
    R"~(      if(kai_d[i]==0){)~",
    R"~(        break;)~",
    R"~(      })~",
    R"~(      o=Math.floor(kai_d[i]/10);)~",
    R"~(      p=kai_d[i]-o*10;)~",
    R"~(      j=document.nan1.nanN[k].value.substring(1,2);)~",
    R"~(      m=Math.floor(k/9)+1;)~",
    R"~(      n=k-(m-1)*9+1;)~",
    R"~(      if(p!=j){)~",
    R"~(        if(o==0){)~",
    R"~(          alert("横"+n+"縦"+m+"は"+p+"です");)~",
    R"~(        } else {)~",
    R"~(          if(o==1){)~",
    R"~(            alert("やや難しいかもしれませんが\n横"+n+"縦"+m+"は"+p+"です");)~",
    R"~(          } else if(o==2){)~",
    R"~(            alert("難しいかもしれませんが\n横"+n+"縦"+m+"は"+p+"です");)~",
    R"~(          } else if(o==3){)~",
    R"~(            alert("かなり難しいかもしれませんが\n横"+n+"縦"+m+"は"+p+"です\nヒントは xyzWing です");)~",
    R"~(          } else if(o==4){)~",
    R"~(            alert("かなり難しいかもしれませんが\n横"+n+"縦"+m+"は"+p+"です\nヒントは sword fish です");)~",
    R"~(          } else {)~",
    R"~(            alert("山勘ですが\n横"+n+"縦"+m+"は"+p+"です");)~",
    R"~(          })~",
    R"~(        })~",
    R"~(        break;)~",
    R"~(      })~",
    R"~(    })~",
    R"~(  })~",
    R"~(  function nanF5(){)~",
    R"~(    var w=window.open("kz_k.htm","zoru","WIDTH=460,HEIGHT=240");)~",
    R"~(    hy=1;)~",
    R"~(  })~",
    R"~(</SCRIPT>)~",
    R"~(</head>)~",
};

// After the body opening: the form of the grid and its script.
constexpr const char* kGridFormStart[] = {
    R"~(<form name="nan1">)~",
    R"~(<SCRIPT LANGUAGE="JavaScript">)~",
};

// An empty field: on focus it takes the digit last chosen with the buttons.
constexpr const char* kEmptySuffix = R"~(' onFocus='nanF1(this)'>");)~";

// The end of the grid's form and the form with the digit and command buttons.
constexpr const char* kButtons[] = {
    R"~(</SCRIPT>)~",
    R"~(</form>)~",
    R"~(<form name="nan2">)~",
    R"~(<SCRIPT LANGUAGE="JavaScript">)~",
    R"~(document.write("<input type='button' value=' ' onClick='nanF2(0)'>");)~",
    R"~(document.write("<input type='button' value='1' onClick='nanF2(1)'>");)~",
    R"~(document.write("<input type='button' value='2' onClick='nanF2(2)'>");)~",
    R"~(document.write("<input type='button' value='3' onClick='nanF2(3)'>");)~",
    R"~(document.write("<input type='button' value='4' onClick='nanF2(4)'>");)~",
    R"~(document.write("<input type='button' value='5' onClick='nanF2(5)'>");)~",
    R"~(document.write("<input type='button' value='6' onClick='nanF2(6)'>");)~",
    R"~(document.write("<input type='button' value='7' onClick='nanF2(7)'>");)~",
    R"~(document.write("<input type='button' value='8' onClick='nanF2(8)'>");)~",
    R"~(document.write("<input type='button' value='9' onClick='nanF2(9)'>");)~",
    R"~(document.write("<input type='button' value='ok' onClick='nanF3()'>");)~",
    R"~(document.write("<input type='button' value='?' onClick='nanF4()'>");)~",
    R"~(document.write("<input type='button' value='Ans' onClick='nanF5()'>");)~",
    R"~(</SCRIPT>)~",
    R"~(</form>)~",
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

// One hint array line: the opening text, the values of `values` for every
// hint up to the terminating 0 of hint_codes, and the closing "0);".
void write_hint_array(const PublishedPuzzle& puzzle, TextFile& file, const char* opening, const int* values) {
    char line[512];
    std::size_t n = std::strlen(opening);
    std::memcpy(line, opening, n);
    for (int i = 0; i < kPublishedHints && puzzle.hint_codes[i] != 0; ++i) {
        n += static_cast<std::size_t>(std::snprintf(line + n, sizeof line - n, "%d,", values[i]));
    }
    std::snprintf(line + n, sizeof line - n, "0);");
    write_line(file, line);
}

// A clue shows its digit; a blank cell (0) is an empty field.
void write_cell(TextFile& file, int digit) {
    if (digit != 0) {
        write_digit_field(file, digit);
        return;
    }
    char line[128];
    std::snprintf(line, sizeof line, "%s%s", kFieldPrefix, kEmptySuffix);
    write_line(file, line);
}

// The red note naming the kind of puzzle; nullptr for an easy ordinary one.
const char* red_note(const PublishedPuzzle& puzzle) {
    const int level = puzzle.difficulty_level;
    switch (puzzle.puzzle_type) {
        case PuzzleType::kOrdinaryTechnique:
            return level == 1 ? "やや難問です<br>" : level == 2 ? "難問です<br>" : "超難問です<br>";
        case PuzzleType::kOrdinaryGuess:
            return "山勘問題です<br>";
        case PuzzleType::kDiagonalEasy:
            return "斜めにも１～９が揃います<br>";
        case PuzzleType::kDiagonalTechnique:
            return level == 1   ? "斜めにも１～９が揃います・やや難問です<br>"
                   : level == 2 ? "斜めにも１～９が揃います・難問です<br>"
                                : "斜めにも１～９が揃います・超難問です<br>";
        case PuzzleType::kDiagonalGuess:
            return "斜めにも１～９が揃います・超超難問です<br>";
        default:
            return nullptr;
    }
}

}  // namespace

FileResult write_puzzle_page(const PublishedPuzzle& puzzle, const char* dir) {
    TextFile file;
    if (!open_text_file(file, dir, "kz.htm")) return FileResult::kNotWritten;
    write_lines(file, kHead);
    write_hint_array(puzzle, file, "  var kai_d=new Array(", puzzle.hint_codes);
    write_hint_array(puzzle, file, "  var kai_xy=new Array(", puzzle.hint_cells);
    write_lines(file, kScriptUpToCheck);
    write_line(file, is_diagonal(puzzle.puzzle_type) ? kUnitCountDiagonal : kUnitCountOrdinary);
    write_lines(file, kScriptFromCheck);
    write_lines(file, kBodyOpening);
    write_lines(file, kGridFormStart);
    write_field_grid(file, puzzle.puzzle_grid, write_cell);
    write_lines(file, kButtons);
    if (const char* note = red_note(puzzle)) {
        write_line(file, R"~(<font color="red">)~");
        write_line(file, note);
        write_line(file, R"~(<font color="darkblue">)~");
    }
    write_lines(file, kFooter);
    return close_text_file(file);
}

}  // namespace kz
