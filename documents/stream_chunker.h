#pragma once
// The piecewise reading of a code stream that the document writers and exporters hold: a
// stream fed in pieces of any size gives exactly the groups of the whole stream read at
// once, with at most a few characters held back between pieces. It is the one group reader
// of core, under the name these classes know it by.

#include "core/group_reader.h"

namespace modDocuments {

using StreamChunker = modConvert::GroupReader;

} // namespace modDocuments
