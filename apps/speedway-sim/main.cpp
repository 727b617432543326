// speedway-sim: headless races of computer riders; see content/sim/RaceSimulator.h.
#include <iostream>

#include "content/sim/RaceSimulator.h"

int main(int argc, char** argv) { return content::RaceSimulator::Main(argc, argv, std::cout, std::cerr); }
