#pragma once
// How the question file reader finds the ';'s and line ends: 64 bytes per AVX-512
// instruction where the processor has it, sixteen at a time otherwise. Both ways are
// kept selectable so that the tests run each of them on this processor.
namespace questionfile {

// Whether this processor can take the wide way.
bool WideMarksAvailable();

// Makes the reader take the wide way (where available) or the narrow one; returns
// what it took before.
bool UseWideMarks(bool wide);

}  // namespace questionfile
