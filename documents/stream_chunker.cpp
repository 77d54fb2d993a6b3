// StreamChunker is core's group reader, all inline; this unit only keeps its header compiling
// on its own.
#include "documents/stream_chunker.h"
