#pragma once
// The demo table's control file for the word-address dialects that take no D word after G41
// and G42 (their readers refuse one), shared by the translation tests.
namespace cnc::translatetest {
inline const char* const noDcontrol =
    "OPERATIONS\r\n"
    "PLASMA,2,1,12,80,2,M07,M08,,,\r\n"
    "MARK,1,0,10,77,3,M09,M10,,,\r\n"
    "DRILL,8,0,11,68,4,M81,M82,,,\r\n"
    "/DXF\r\nCUT,1,0,12\r\nMARK,2,0,10\r\nDRILL,3,1,11\r\nTAP,3,2,11\r\n"
    "/PRECOMMENTS/\r\n%\r\n"
    "/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n%\r\n/END OF NEST/\r\nM30\r\n%\r\n";
}  // namespace cnc::translatetest
