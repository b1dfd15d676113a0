#pragma once
// The File menu's importers and the batch plot it starts on an empty drawing.

namespace cnc {

void dxfbatch();       // DXF Restore
void dwgbatch();       // DWG Restore
void readscanner();    // HPGL Restore: a scanner point file
void dstvtranslate();  // DSTV and StruCAD Restore
void batchplotfiles(); // chosen CAM files printed one after another at one scale

}  // namespace cnc
