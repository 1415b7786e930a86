// The position header: number (at most 6 characters) and name (at most 50)
// of the structural position being verified, read at interactive start-up
// from a small text file and shown in the frame title and the report head.
//
// The file holds either one line "number:name", or three lines of which the
// second is the number and the third the name (the first is ignored).
#pragma once

inline constexpr int DST_POSITION_NUMBER_SIZE = 7;
inline constexpr int DST_POSITION_NAME_SIZE = 51;

// Empty until a header has been read.
const char* Dst_Get_Position_Number();
const char* Dst_Get_Position_Name();

// The header file of a component: the first four characters of the
// identifier followed by the per-process suffix ("_%02d.TXT"). Returns
// buffer, or null when the name does not fit.
char* Dst_Build_Header_Filename(const char* identifier, const char* txt_suffix, char* buffer,
                                int size);

// 0 read; 1 when the file is missing or ends before the name. Without a
// suffix the per-process one of the run (Dst_Filename_Txt).
int Read_Position_Header(const char* identifier, const char* txt_suffix = nullptr);
int Read_Position_Header_File(const char* path);
