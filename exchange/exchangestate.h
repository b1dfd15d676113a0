#pragma once
// Drawing file exchange: the registers of the subsystem, each with its start value.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include <bit>
#include <array>

#include "core/angles.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "exchange/dxfinternal.h"
#include "exchange/iges.h"
#include "exchange/sparestore.h"

namespace cnc {

// The DXF file (file 3), held whole while it is read.
// The DXF file being read, a window of it at a time: `data` holds the text from the line being
// read on, `pos` is where reading stands in it.
struct dxfinput {
    std::string data;
    std::size_t pos = 0;
    bool open = false;
    std::FILE* source = nullptr;  // the rest of the file; null once it has all been read
    bool overlong = false;        // a line longer than dxflinelimit stopped the reading
    bool readerror = false;       // the first piece could not be read
    bool operator==(const dxfinput&) const = default;
};

// The last matrix read: producers name one matrix for many entities, and its entry need not
// be collected again. Only a matrix entry that was read whole is kept.
struct igesmatrixread {
    int32_t matrix = 0;  // directory sequence number, 0 none
    int32_t type = 0;
    bool ok = false;
    matrix2 rotation;
    float t1 = 0, t2 = 0;
    int16_t mirror = 1;
    bool operator==(const igesmatrixread&) const = default;
};

struct exchangestate {
    // also called camfilereg
    std::string camfile;        // file to save; camfileio works on a copy and gives it back
    // also called camfilename
    std::string camname;        // the current drawing's CAM name (set to the file while it is drawn)
    int16_t camsubmode = 0;     // 0 whole drawing, 1 template at an origin, 2 part explode (marked entities), 3 block
    vector2 camorigin;          // origin of a sub-drawing
    float insertangle = 0;      // angle of a sub-drawing, radians
    entityrange camrange;       // first and last entity to save
    int16_t pathsequence = 0;   // 1: save in NC path sequence (cleared by camfileio)
    int16_t camtomemory = 0;    // 1: write into `camtext` / read through `nextlistitem`
    std::string camtext;        // memory text written; camfileio only appends to it
    int16_t noreplot = 0;       // 1: load without drawing (cleared by camfileio)
    int16_t noplaterecord = 0;  // 1: write no PLATE section (cleared by camfileio)
    int16_t fontloading = 0;    // set by the font loader for its load (cleared by camfileio)
    int16_t multiplefiles = 0;  // importer bulk state: not 0 no recent-file entry, 2 also no backup
    int16_t caddrawingflag = 0; // program-wide dimension display flag, stored in the part record
    int16_t pipeoutput = 0;     // the last CAM file loaded carried pipe data
    int16_t stroketexts = 0;    // texts of the drawing numbered by a STROKE TEXT section
    // Drilling and tapping tools of the drawing (TOOLS line): diameter, and pitch (0 = a drill).
    float tooldiameter[9] = {};  // 1..8
    float toolpitch[9] = {};     // 1..8
    int16_t lparsemax = 40;               // capacity of lparsefields
    std::vector<std::string> lparsefields = std::vector<std::string>(static_cast<std::size_t>(lparsemax) + 1);  // value k of the last line split, 1..lparsemax
    // The nine weld values of the entity record being read, as stored (1..9, file order).
    float weldvalues[10] = {};

    // Mode of the load running (6 keeps the view).
    int16_t camloadmode = 0;
    // Key of the weld values of the file being read.
    weldkey camreadkey;
    // 1 once a value of the file being read lay outside its field's range (a float beyond float
    // range or not finite, a 16-bit field beyond 16 bits); the reader stops at that line.
    int16_t camvaluefault = 0;
    camreadlinks camlastread;

    // The converter program (a path, or a name looked up on the PATH); empty: none set up. It is
    // started as `converter INPUT.DWG OUTPUT.DXF` and must leave OUTPUT.DXF behind and exit 0.
    std::string dwgconverter;
    std::string dwgpathreg;  // the DWG to convert; after dwgtodxf, the DXF it made
    // Seconds the converter may run; one still running then is stopped and the import fails.
    int16_t dwgtimelimit = 120;

    int16_t dxfgroupcount = 0;   // groups of the current entity
    std::string dxfname;         // current section or entity name
    std::string dxfnextname;     // name of the entity that ended the current one
    std::string dxfvalue;        // value line of the last group pair
    int16_t dxfterminator = 0;   // line terminator of the file: 0 unknown, 13 CR, 10 LF
    int32_t dxflinecount = 0;    // complete lines read
    int16_t extrusionflip = 0;   // 1: mirror X of entities whose extrusion (group 230) is -1
    int16_t previewabort = 0;    // set when the user interrupts a preview read
    int16_t coordwarning = 0;    // an entity start lies more than 160000 from the origin
    // Entity conversion.
    std::string dxflayer;        // layer of the current entity, stored into what it makes
    int16_t pathmarker = 0;      // 1: the current entity lies on the marking layer
    int16_t defaulttextheight = 30;
    // Polyline state, kept between POLYLINE, VERTEX and SEQEND.
    vector2 prevvertex;          // start of the next segment
    vector2 curvertex;           // end of the next segment
    vector2 firstvertex;         // first vertex, for the closing segment
    float bulgereg = 0;          // bulge of the segment to be made
    int16_t vertexcount = 0;     // VERTEX entities taken so far
    int16_t polyclosed = 0;      // bit 1 of the polyline's group 70
    int16_t polymesh = 0;        // 1: a polygon or polyface mesh, whose vertices draw nothing

    // Block definition being read (0 outside one), and the INSERTs inside block definitions that
    // name a block not read completely yet: they are placed once the BLOCKS section has ended.
    int16_t dxfblockreading = 0;
    std::vector<dxfinsert> dxfdeferred;
    // Arcs and circles too small to keep, counted for the report at the end of the read.
    int32_t dxfdroppedcount = 0;
    // Entity count before the current DXF entity was converted.
    int16_t dxfentitystart = 0;
    // The current DXF entity: its place among the file's entities and the line of its name,
    // for the messages that name it.
    int32_t dxfentitynumber = 0;
    int32_t dxfentityline = 0;
    // Texts of the current entity's groups: the first numeric group that holds no number
    // ("nan", "inf", a word), and the first whose magnitude no coordinate field can hold.
    std::string dxfnonumber;
    std::string dxfhugenumber;
    // SECTION groups met by the read: a file without one is no DXF file.
    int32_t dxfsections = 0;
    // Entities the read refused or left out; those past the first few are counted, not named.
    int32_t dxfleftout = 0;
    // $INSUNITS of the file's header (-1: not given).
    int16_t dxfheaderunits = -1;
    // Set at the start of each read: ellipse tolerance taken from the read's first ellipse.
    int16_t ellipsetoleranceset = 0;

    int16_t lastentitycount = 0;  // entity count last shown by showentitycount
    // also called markingprocess
    int16_t markprocess = 0;      // the marking process found by findprocess, 0 none

    // Factor applied to the coordinates, heights and radii of an import; 0: from the DXF file's
    // units. An IGES read sets it from its file and gives the previous value back afterwards.
    float dxfscale = 0;
    // Options of the next DXF import, set in the DXF options dialog (0 off, 1 on).
    int16_t cadcleanopt = 0;  // tidy the imported drawing
    int16_t cadfixopt = 0;    // also close gaps (only with cadcleanopt)
    int16_t orphansopt = 0;   // check for single entities outside closed boundaries

    std::vector<igesdirectoryrecord> igesdirectory;  // 1-based
    int32_t igesdirectorycount = 0;     // entries stored
    int32_t igesdirectorycapacity = 0;  // the drawing's entity capacity at the start of a file
    int16_t recordlength = 80;          // 80, 81 or 82: what the first record shows of line ends
    int32_t igesrecordnumber = 0;       // record last read, from 1
    int32_t igesstartcount = 0;         // S records read
    int32_t igesglobalcount = 0;        // G records read
    int32_t igesdirectorylines = 0;     // D records read
    int32_t igesparameterlines = 0;     // P records read
    int32_t igeslastdirectory = 0;      // record number of the last D record
    int32_t igeslastfound = 0;          // directory entry of the previous parameter entry
    std::string igesglobaltext;         // the data columns of the G records, joined
    std::string igesrecorddelimiter;    // ends a parameter entry
    int16_t igesfirstrecord = 0;        // the next record must be a start record
    int16_t igesmirror = 1;             // -1 when the last matrix read mirrors
    int16_t igesstop = 0;               // a bulk run was asked to stop

    sparedrawingvalues sparestore;

    // Values of the last line the CAM reader split: views of the line, or of the copies kept
    // for quoted values that lost quotes inside them.
    std::vector<std::string_view> camviews;
    std::vector<std::string> camquoted;
    // The DXF read: its file, the group pair's texts and what its messages have done.
    dxfinput dxffile;
    std::string dxfcodescratch, dxfvaluescratch;
    bool dxfreported = false;    // this read has shown an acknowledged message or a message box
    bool dxfstopped = false;     // a message has said why the read stops (shown when it ends)
    bool dxfboxshown = false;    // one of them was a message box, which the user has seen
    std::string dxflastreport;   // text of the last acknowledged message, shown without a key wait
    // The DXF file being built (lines end in CR LF) and the divisor of its coordinates.
    std::string dxfwritten;
    float dxfunitdivisor = 1;
    // The IGES read: progress text, the record's section letter, the entry being split, the
    // directory index by parameter pointer and the last matrix read.
    std::string igesprogresstext;
    char igessectionletter = ' ';
    std::string igesentrytext;
    std::string_view igesentry;
    std::vector<std::string_view> igesentryfields;
    std::size_t igesentryfieldcount = 0;
    std::vector<int32_t> igesfirstbypointer, igeslastbypointer, igesnextbypointer;
    bool igeschained = false;
    bool igesdirectoryfull = false;
    igesmatrixread igeslastmatrix;

    bool operator==(const exchangestate&) const = default;
};
inline exchangestate exch;

}  // namespace cnc
