// The punching-shear design program. The program frame is not built yet.
#include <cstdio>

int main() {
  std::fprintf(stderr, "torva: the program frame is not built yet; only the libraries and their tests exist.\n");
  return 0;
}
