#include "app/program.h"

int main(int, char* argv[]) {
    return runTurmlabor(argv[0]);
}
