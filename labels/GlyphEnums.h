#pragma once
// The enumerations the controls publish (the type library's class GlyphEnums). A property of one of
// these types may hold a value outside its constants when it was read from a saved form: the setters
// refuse such values, the property bag does not.
#include <cstdint>

// The border drawn around the whole control or around its attached control.
enum class zelAppearance : int32_t {
    zelFlat = 0,   // a one-pixel rectangle
    zel3d = 1,     // a raised edge
    zelnone = 2,   // none
    zelInsert = 3, // a sunken edge
    zelEtched = 4, // an etched edge
    zelRaised = 5, // a raised edge, as zel3d
};

// Where the caption stands beside the attached control.
enum class zelPosEnum : int32_t {
    zelPosGeneral = 0, // left, as wide as its text
    zelPosLeft = 1,    // left, LblWidth wide
    zelPosBottom = 2,
    zelPosRight = 3, // right, LblWidth wide
    zelPosTop = 4,
};

// Where the caption stands within its area. The setter accepts zelLeftTop to zelRightBottom only;
// the last three are drawn as zelLeftTop when a saved form holds them.
enum class zelAlignEnum : int32_t {
    zelLeftTop = 0,
    zelleftcenter = 1,
    zelLeftBottom = 2,
    zelCenterTop = 3,
    zelCenterCenter = 4,
    zelCenterBottom = 5,
    zelRightTop = 6,
    zelRightCenter = 7,
    zelRightBottom = 8,
    zelAlignGeneral = 9,
    zelAlignCol = 10,
    zelAlignRow = 11,
};

enum class zelBackStyleEnum : int32_t {
    zelTransparent = 0,
    zelOpaque = 1,
};
