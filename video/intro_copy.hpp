#pragma once
#include <string>

// The intro's copy in the data folder and the check kept beside it ("<copy>.sum": its size and
// a 64-bit FNV-1a hash), so a copy damaged after it was made is noticed and made again.

// Copies `source` to `destination` through a temporary file in the destination's folder, so a
// half-written copy is never taken for the video, then writes the check. Returns an error
// text, or "".
std::string CopyFileAtomically(const std::string& source, const std::string& destination);

// The copy exists and matches the check beside it. A copy without a check (cut short before
// the check was written) does not count as intact.
bool CopyIsIntact(const std::string& destination);

// The check's file name for `destination`.
std::string CopyCheckFile(const std::string& destination);
