// PIVRAN01: the converter program; its window is the whole program.
#include "converters/programs/runconverter.h"
#include "converters/windows/pivran01.h"

int main(int argc, char** argv) { return RunConverter<pivran01::frmConv>(argc, argv, "PIVRAN01"); }
