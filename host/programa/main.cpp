// Entry point. For now: resolve the data folder, print it and exit.
#include <iostream>

int main() {
  std::cout << "Cofrelia\n";
  return 0;
}
