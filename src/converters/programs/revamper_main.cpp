// REVAMPER: the converter program; its window is the whole program.
#include "converters/programs/runconverter.h"
#include "converters/windows/revamper.h"

int main(int argc, char** argv) { return RunConverter<revamper::frmConv>(argc, argv, "REVAMPER"); }
