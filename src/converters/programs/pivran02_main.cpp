// PIVRAN02: the converter program; its window is the whole program.
#include "converters/programs/runconverter.h"
#include "converters/windows/pivran02.h"

int main(int argc, char** argv) { return RunConverter<pivran02::frmConv>(argc, argv, "PIVRAN02"); }
