/*
 * Builds the whole drawing in memory as one string of code and value lines, front to back. Counts
 * and cross references are therefore settled before what they describe is written: the Handle
 * constants let a block record name a layout that comes much later. writeDxf sets the order of the
 * sections and passes one DxfText through the functions that write them. Float and double points
 * take different overloads of coordinate, and the double one relies on setCoordinates having been
 * called first.
 */
#include "writers/dxf_writer.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <tuple>
#include <utility>

#include "writers/decimal_text.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

// The handles of the drawing's fixed structure; the entities are numbered after them.
enum Handle : unsigned {
  // The values count up by one from 1, so kFirstEntity is 32, hex 20. A new fixed object goes
  // before kFirstEntity, and handles must stay unique across the drawing, because owners and
  // layouts are found by them.
  kVportTable = 0x1, kLtypeTable, kLayerTable, kStyleTable, kViewTable, kUcsTable,
  kAppidTable, kDimstyleTable, kBlockRecordTable, kActiveVport, kByBlock, kByLayer,
  kContinuous, kLayer0, kLayerOutline, kLayerChord, kLayerSpline, kStandardStyle, kAcadApp,
  kStandardDimstyle, kModelRecord, kPaperRecord, kModelBlock, kModelEnd, kPaperBlock,
  kPaperEnd, kRootDictionary, kGroupDictionary, kLayoutDictionary, kModelLayout,
  kPaperLayout, kFirstEntity
};

/// The text of the drawing, one group (code line, value line) at a time.
class DxfText {
 public:
  void group(int code, std::string_view value) {
    appendCode(code);
    text_ += value;
    text_ += '\n';
  }
  void group(int code, int value) { group(code, std::to_string(value)); }
  void handle(int code, unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", value);
    group(code, buffer);
  }
  void coordinate(int code, float value) {
    appendCode(code);
    appendDecimal(text_, value);
    text_ += '\n';
  }
  /// A coordinate computed in double, as the section's points are written.
  void coordinate(int code, double value) {
    appendCode(code);
    coordinates_.append(text_, value);
    text_ += '\n';
  }
  void setCoordinates(const CoordinateText& coordinates) { coordinates_ = coordinates; }
  /// A point of groups code, code + 10 (and code + 20 for z = 0 when `withZ`).
  template <typename Real>
  void point(int code, Real x, Real y, bool withZ = true) {
    coordinate(code, x);
    coordinate(code + 10, y);
    if (withZ) group(code + 20, "0.0");
  }
  void reserve(std::size_t size) { text_.reserve(size); }
  std::string take() { return std::move(text_); }

 private:
  CoordinateText coordinates_;
  /// The group code right-justified in three places, as AutoCAD writes it, and its line end.
  void appendCode(int code) {
    char digits[4] = {' ', ' ', ' ', '\n'};
    // Digits fill from the right and stop when the code runs out: 70 leaves one blank in front,
    // 330 fills all three places. Code 0 never enters the loop, so the next line supplies its
    // digit. A code over 999 would lose its leading digits; the largest used here is 350.
    for (int i = 2; i >= 0 && code > 0; --i, code /= 10) digits[i] = static_cast<char>('0' + code % 10);
    if (digits[2] == ' ') digits[2] = '0';
    text_.append(digits, 4);
  }

  std::string text_;
};

void beginSection(DxfText& d, const char* name) {
  d.group(0, "SECTION");
  d.group(2, name);
}

// The entry count is written ahead of the entries, so the caller's number has to change whenever
// an entry is added or dropped.
void beginTable(DxfText& d, const char* name, unsigned handle, int entries) {
  d.group(0, "TABLE");
  d.group(2, name);
  d.handle(5, handle);
  d.group(330, "0");
  d.group(100, "AcDbSymbolTable");
  d.group(70, entries);
}

/// The start of a table entry: its type, handle, owner and subclasses.
void beginEntry(DxfText& d, const char* type, unsigned handle, unsigned table,
                const char* subclass, const char* name) {
  d.group(0, type);
  // DIMSTYLE entries carry their handle in group 105, because 5 has another meaning there. The
  // string_view makes this a comparison of characters, not of pointers.
  d.handle(type == std::string_view("DIMSTYLE") ? 105 : 5, handle);
  d.handle(330, table);
  d.group(100, "AcDbSymbolTableRecord");
  d.group(100, subclass);
  d.group(2, name);
  d.group(70, 0);
}

void linetype(DxfText& d, unsigned handle, const char* name, const char* description) {
  beginEntry(d, "LTYPE", handle, kLtypeTable, "AcDbLinetypeTableRecord", name);
  d.group(3, description);
  d.group(72, 65);
  d.group(73, 0);
  d.group(40, "0.0");
}

void layer(DxfText& d, unsigned handle, const char* name, int colour) {
  beginEntry(d, "LAYER", handle, kLayerTable, "AcDbLayerTableRecord", name);
  d.group(62, colour);
  d.group(6, "Continuous");
}

void header(DxfText& d, const FormatOptions& options, unsigned nextHandle) {
  beginSection(d, "HEADER");
  d.group(9, "$ACADVER");
  d.group(1, "AC1015");
  d.group(9, "$HANDSEED");
  d.handle(5, nextHandle);
  d.group(9, "$INSUNITS");
  d.group(70, dxfUnitCode(options.units));
  d.group(9, "$MEASUREMENT");
  // A section with no unit is marked metric, as is one in any unit but inches.
  d.group(70, options.units == "in" ? 0 : 1);
  d.group(0, "ENDSEC");
}

void tables(DxfText& d, bool spline) {
  beginSection(d, "TABLES");
  beginTable(d, "VPORT", kVportTable, 1);
  beginEntry(d, "VPORT", kActiveVport, kVportTable, "AcDbViewportTableRecord", "*Active");
  d.point(10, 0.0f, 0.0f, false);
  d.point(11, 1.0f, 1.0f, false);
  d.point(12, 0.5f, 0.0f, false);
  d.group(40, "1.0");
  d.group(41, "2.0");
  d.group(0, "ENDTAB");

  beginTable(d, "LTYPE", kLtypeTable, 3);
  linetype(d, kByBlock, "ByBlock", "");
  linetype(d, kByLayer, "ByLayer", "");
  linetype(d, kContinuous, "Continuous", "Solid line");
  d.group(0, "ENDTAB");

  // This count and the conditional layer below must follow the same flag; entities draws its
  // spline on that layer under it too.
  beginTable(d, "LAYER", kLayerTable, spline ? 4 : 3);
  layer(d, kLayer0, "0", 7);
  layer(d, kLayerOutline, "OUTLINE", 5);
  layer(d, kLayerChord, "CHORD", 8);
  if (spline) layer(d, kLayerSpline, "SPLINE", 3);
  d.group(0, "ENDTAB");

  beginTable(d, "STYLE", kStyleTable, 1);
  beginEntry(d, "STYLE", kStandardStyle, kStyleTable, "AcDbTextStyleTableRecord", "Standard");
  d.group(40, "0.0");
  d.group(41, "1.0");
  d.group(50, "0.0");
  d.group(71, 0);
  d.group(42, "2.5");
  d.group(3, "txt");
  d.group(4, "");
  d.group(0, "ENDTAB");

  beginTable(d, "VIEW", kViewTable, 0);
  d.group(0, "ENDTAB");
  beginTable(d, "UCS", kUcsTable, 0);
  d.group(0, "ENDTAB");

  beginTable(d, "APPID", kAppidTable, 1);
  beginEntry(d, "APPID", kAcadApp, kAppidTable, "AcDbRegAppTableRecord", "ACAD");
  d.group(0, "ENDTAB");

  beginTable(d, "DIMSTYLE", kDimstyleTable, 1);
  d.group(100, "AcDbDimStyleTable");
  beginEntry(d, "DIMSTYLE", kStandardDimstyle, kDimstyleTable, "AcDbDimStyleTableRecord",
             "Standard");
  d.group(0, "ENDTAB");

  beginTable(d, "BLOCK_RECORD", kBlockRecordTable, 2);
  // Written without beginEntry, since these records carry no group 70 and add the handle of their
  // layout. The layout points back with its last group 330.
  for (const auto& [record, name, layout] :
       {std::tuple{kModelRecord, "*Model_Space", kModelLayout},
        std::tuple{kPaperRecord, "*Paper_Space", kPaperLayout}}) {
    d.group(0, "BLOCK_RECORD");
    d.handle(5, record);
    d.handle(330, kBlockRecordTable);
    d.group(100, "AcDbSymbolTableRecord");
    d.group(100, "AcDbBlockTableRecord");
    d.group(2, name);
    d.handle(340, layout);
  }
  d.group(0, "ENDTAB");
  d.group(0, "ENDSEC");
}

// Both blocks are left empty: the outline, chord and spline go in ENTITIES and name the model
// space record as their owner. Group 67 marks what belongs to paper space.
void blocks(DxfText& d) {
  beginSection(d, "BLOCKS");
  for (const auto& [record, begin, end, name, paper] :
       {std::tuple{kModelRecord, kModelBlock, kModelEnd, "*Model_Space", false},
        std::tuple{kPaperRecord, kPaperBlock, kPaperEnd, "*Paper_Space", true}}) {
    d.group(0, "BLOCK");
    d.handle(5, begin);
    d.handle(330, record);
    d.group(100, "AcDbEntity");
    if (paper) d.group(67, 1);
    d.group(8, "0");
    d.group(100, "AcDbBlockBegin");
    d.group(2, name);
    d.group(70, 0);
    d.point(10, 0.0f, 0.0f);
    d.group(3, name);
    d.group(1, "");
    d.group(0, "ENDBLK");
    d.handle(5, end);
    d.handle(330, record);
    d.group(100, "AcDbEntity");
    if (paper) d.group(67, 1);
    d.group(8, "0");
    d.group(100, "AcDbBlockEnd");
  }
  d.group(0, "ENDSEC");
}

void beginEntity(DxfText& d, const char* type, unsigned handle, const char* layerName,
                 const char* subclass) {
  d.group(0, type);
  d.handle(5, handle);
  d.handle(330, kModelRecord);
  d.group(100, "AcDbEntity");
  d.group(8, layerName);
  d.group(100, subclass);
}

template <typename Real>
void entities(DxfText& d, const BasicSurfaces<Real>& s, bool spline) {
  beginSection(d, "ENTITIES");
  // The outline closes across the trailing edge; a closed trailing edge is one vertex.
  std::size_t count = outlineSize(s);
  // With 9 outline points and a closed trailing edge count becomes 8, and the ninth point, which
  // repeats the first, is passed over below. Group 70 with 1 closes the polyline, so keeping that
  // point would add a side of no length.
  if (count > 2 && hasClosedTrailingEdge(s)) --count;
  beginEntity(d, "LWPOLYLINE", kFirstEntity, "OUTLINE", "AcDbPolyline");
  d.group(90, static_cast<int>(count));
  d.group(70, 1);
  std::size_t written = 0;
  forEachOutlinePoint(s, [&](Real x, Real y) {
    if (written++ < count) d.point(10, x, y, false);
  });

  beginEntity(d, "LINE", kFirstEntity + 1, "CHORD", "AcDbLine");
  // The chord runs from the first point of the upper surface to the middle of the trailing edge:
  // ends at y 0.002 and -0.001 give 0.0005. Both surfaces need at least one point. Real{2} keeps a
  // float a float, so point still reaches the float overload.
  d.point(10, s.upperX[0], s.upperY[0]);
  d.point(11, (s.upperX.back() + s.lowerX.back()) / Real{2},
          (s.upperY.back() + s.lowerY.back()) / Real{2});

  if (spline) {
    // A cubic through the outline's points (fit points), from one trailing-edge point round
    // the nose to the other.
    beginEntity(d, "SPLINE", kFirstEntity + 2, "SPLINE", "AcDbSpline");
    d.group(210, "0.0");
    d.group(220, "0.0");
    d.group(230, "1.0");
    d.group(70, 8);
    d.group(71, 3);
    d.group(72, 0);
    d.group(73, 0);
    // A closed trailing edge keeps both its points here, since the spline is not flagged closed
    // and has to return to its start by itself. The count must equal the number of points written
    // below.
    d.group(74, static_cast<int>(outlineSize(s)));
    d.group(44, "0.0000000001");
    forEachOutlinePoint(s, [&](Real x, Real y) { d.point(11, x, y); });
  }
  d.group(0, "ENDSEC");
}

void dictionary(DxfText& d, unsigned handle, unsigned owner,
                std::initializer_list<std::pair<const char*, unsigned>> entries) {
  d.group(0, "DICTIONARY");
  d.handle(5, handle);
  d.handle(330, owner);
  d.group(100, "AcDbDictionary");
  d.group(281, 1);
  for (const auto& [name, value] : entries) {
    d.group(3, name);
    d.handle(350, value);
  }
}

// Groups 1 and 70 occur twice with different meanings, told apart by the subclass marker in group
// 100 before them. Likewise 330 is the owner ahead of the markers and the block record at the end,
// so the order of the groups matters.
void layout(DxfText& d, unsigned handle, const char* name, int order, unsigned record) {
  d.group(0, "LAYOUT");
  d.handle(5, handle);
  d.handle(330, kLayoutDictionary);
  d.group(100, "AcDbPlotSettings");
  d.group(1, "");
  d.group(4, "");
  d.group(6, "");
  d.group(70, 0);
  d.group(100, "AcDbLayout");
  d.group(1, name);
  d.group(70, 1);
  d.group(71, order);
  d.point(10, 0.0f, 0.0f, false);
  d.point(11, 12.0f, 9.0f, false);
  d.point(12, 0.0f, 0.0f);
  d.point(14, 0.0f, 0.0f);
  d.point(15, 12.0f, 9.0f);
  d.group(146, "0.0");
  d.point(13, 0.0f, 0.0f);
  d.point(16, 1.0f, 0.0f);
  d.point(17, 0.0f, 1.0f);
  d.group(76, 0);
  d.handle(330, record);
}

void objects(DxfText& d) {
  beginSection(d, "OBJECTS");
  // The root dictionary has to be the first object, since readers start from it to reach the
  // layouts. Its owner 0 means none.
  dictionary(d, kRootDictionary, 0,
             {{"ACAD_GROUP", kGroupDictionary}, {"ACAD_LAYOUT", kLayoutDictionary}});
  dictionary(d, kGroupDictionary, kRootDictionary, {});
  dictionary(d, kLayoutDictionary, kRootDictionary,
             {{"Model", kModelLayout}, {"Layout1", kPaperLayout}});
  layout(d, kModelLayout, "Model", 0, kModelRecord);
  layout(d, kPaperLayout, "Layout1", 1, kPaperRecord);
  d.group(0, "ENDSEC");
}

}  // namespace

int dxfUnitCode(const std::string& units) {
  if (units == "in") return 1;
  if (units == "mm") return 4;
  if (units == "cm") return 5;
  if (units == "m") return 6;
  return 0;
}

std::string writeDxf(const FinishedSection& section, const FormatOptions& options) {
  const Surfaces& s = section.surfaces;
  DxfText d;
  // An estimate that saves regrowing the string: with one digit before the point a polyline vertex
  // takes up to 30 characters and a spline point 38, within the 40 and 80 reserved. Longer numbers
  // cost at most a reallocation.
  d.reserve(8192 + outlineSize(s) * (options.dxfSpline ? 80 : 40) + kDecimalRoom);
  // The next free handle, 35 or hex 23, one past the spline's. Without a spline hex 22 simply goes
  // unused.
  header(d, options, kFirstEntity + 3);
  d.group(0, "SECTION");
  d.group(2, "CLASSES");
  d.group(0, "ENDSEC");
  tables(d, options.dxfSpline);
  blocks(d);
  if (section.precise) {
    // Must come before entities: the default CoordinateText would narrow each double to a float.
    d.setCoordinates(coordinateTextOf(section));
    entities(d, *section.precise, options.dxfSpline);
  } else {
    entities(d, s, options.dxfSpline);
  }
  objects(d);
  d.group(0, "EOF");
  return d.take();
}

}  // namespace kestrel
