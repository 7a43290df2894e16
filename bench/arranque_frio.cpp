// The start and the first views in fresh processes, as a user starts the
// program: each measurement is a new process (this program again, started
// with --hijo) on the generated 2-, 10- and 20-year households, so nothing is
// warm but the file system's cache. Beside each, the bare baseline of the same
// run in its own fresh process: read + parse + serialise + write + fsync of
// the same file. Rounds alternate the two; the table gives min–max and the
// median of each row, and the start as a ratio to the baseline's median.
// The start as the shells run it, apart: the file read and parsed by the
// application thread's preparation, then `arrancar` after it.
// The desktop window too, under an Xvfb this program starts: the real window
// (`shells/cofrelia` with COFRELIA_CAPTURA) from the moment its process is
// started to the month drawn, beside a bare Qt web window (`ventana_vacia`)
// timed the same way; one start of each per household goes first unrecorded,
// so the rounds are the starts a user makes with the web profile and the
// file cache already there.
//
//   build/bench/arranque_frio [--rondas N]
//   build/bench/arranque_frio --hijo mes RAIZ    (open + the month, for bench/pares.sh)
//   build/bench/arranque_frio --escribir-hogar ARCHIVO AÑOS
//
// Nothing here asserts a timing.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/engines/mes.h"
#include "app/model/aplicacion.h"
#include "app/model/reloj.h"
#include "app/ui/api.h"
#include "app/ui/registro.h"
#include "bench/generador/dobles.h"
#include "host/comandos.h"
#include "host/memoria.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

const std::string MES = "2026-06";

double msDesde(Reloj::time_point t) { return std::chrono::duration<double, std::milli>(Reloj::now() - t).count(); }

double picoMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The peak resident memory since the last reset (VmHWM), in MB.
double picoDesdeMb() {
  std::ifstream f("/proc/self/status");
  for (std::string l; std::getline(f, l);)
    if (l.starts_with("VmHWM:")) return std::stod(l.substr(6)) / 1024.0;
  return 0;
}

// Starts the peak over from what is resident now.
void reiniciarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

double residenteMb() {
  std::ifstream f("/proc/self/statm");
  long total = 0, residente = 0;
  f >> total >> residente;
  return static_cast<double>(residente) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

fs::path carpetaDatos(const fs::path& raiz) { return raiz / "Documentos" / "Quintarra"; }

// ---------- The children ----------

// The folders under `raiz`; the file dialog answers the workbook last exported.
class PlataformaFrio : public generador::PlataformaEnCarpeta {
 public:
  using generador::PlataformaEnCarpeta::PlataformaEnCarpeta;
  fs::path elegido;
  host::Eleccion elegirArchivo(const std::string&, const std::string&) override {
    return elegido.empty() ? host::Eleccion::cancelar() : host::Eleccion::de(elegido);
  }
};

// A workbook export, then eight imports of it as a merge (every movement a
// duplicate): the peak over the loaded document during each, and what stays
// resident after them.
void medirPlanillas(ui::Api& api, PlataformaFrio& plataforma, const fs::path& raiz) {
  const double cargado = residenteMb();
  reiniciarPico();
  if (!api.llamar("exportarExcel", {}).ok) std::exit(1);
  std::cout << "picoExportar=" << picoDesdeMb() - cargado << '\n';
  for (const auto& e : fs::directory_iterator(carpetaDatos(raiz) / "Exportaciones")) plataforma.elegido = e.path();
  double picoImportar = 0;
  for (int i = 0; i < 8; ++i) {
    reiniciarPico();
    if (!api.llamar("importarExcel", {}).ok) std::exit(1);
    picoImportar = std::max(picoImportar, picoDesdeMb());
  }
  std::cout << "picoImportarSobreCargado=" << picoImportar / cargado << '\n';
  std::cout << "residenteTras8SobreCargado=" << residenteMb() / cargado << '\n';
}

// The core as the program builds it (its memory prepared first, as main
// does), on the data folder under `raiz`.
struct Nucleo {
  explicit Nucleo(const fs::path& raiz) : plataforma((host::prepararMemoria(), raiz)) { ui::registrarTodo(api, app); }
  PlataformaFrio plataforma;
  generador::DialogosMudos dialogos;
  modelo::RelojFijo reloj{2026, 6, 15};
  host::Comandos comandos{plataforma};
  modelo::Aplicacion app{comandos, dialogos, reloj};
  ui::Api api;

  // One page call answered as the shells send it; its milliseconds.
  double llamar(std::string_view op, const json::object& args = {}) {
    auto t = Reloj::now();
    Resultado r = api.llamar(op, args);
    if (!r.ok) {
      std::cerr << op << ": " << r.error << '\n';
      std::exit(1);
    }
    std::string texto = json::serialize(r.valor);
    return msDesde(t);
  }
};

// A record's form as the page opens it, changed by `cambiar` and sent; the
// milliseconds of the sending (the change, the caches following it, the save).
template <typename F>
double enviarForm(Nucleo& nucleo, const char* form, std::string_view id, F&& cambiar) {
  Resultado r = nucleo.api.llamar("formulario", {{"form", form}, {"id", id}});
  if (!r.ok) std::exit(1);
  json::object st = r.valor.at("estado").as_object();
  cambiar(st);
  return nucleo.llamar("enviarFormulario", {{"form", form}, {"id", id}, {"estado", st}});
}

// The month list and the year view after the common changes that edit many
// movements at once: a card renamed with its cycle changed, a category renamed.
void medirEdiciones(Nucleo& nucleo) {
  auto& app = nucleo.app;
  const json::object& datos = app.datos();
  std::string tarjeta, categoria;
  for (const json::value& c : datos.at("cuentas").as_array())
    if (tarjeta.empty() && c.at("type") == "tarjeta") tarjeta = c.at("id").as_string();
  categoria = datos.at("categorias").as_array().at(0).at("id").as_string();
  auto lista = [&](const char* clave) {
    auto t = Reloj::now();
    if (motores::movsImputadosDelMes(app)->size() == 0) std::exit(1);
    std::cout << "listaTras" << clave << '=' << msDesde(t) << '\n';
  };
  auto anio = [&](const char* clave) {
    std::cout << "anioTras" << clave << '=' << nucleo.llamar("vistaAnio", {{"pct", 30}}) << '\n';
  };
  // Each view after a change of its own: the first one asked pays what the change left to do.
  for (const char* cierre : {"12", "20"}) {
    const double ms = enviarForm(nucleo, "cuenta", tarjeta, [cierre](json::object& st) {
      st["nombre"] = std::string("Tarjeta que cierra el ") + cierre;
      st["cierre"] = cierre;
    });
    if (std::strcmp(cierre, "12") == 0) {
      std::cout << "formTarjeta=" << ms << '\n';
      lista("Tarjeta");
    } else {
      anio("Tarjeta");
    }
  }
  for (const char* nombre : {"Categoría renombrada", "Renombrada otra vez"}) {
    const double ms = enviarForm(nucleo, "categoria", categoria, [nombre](json::object& st) { st["nombre"] = nombre; });
    if (std::strcmp(nombre, "Categoría renombrada") == 0) {
      std::cout << "formCategoria=" << ms << '\n';
      lista("Categoria");
    } else {
      anio("Categoria");
    }
  }
}

// The last stored movement deleted through the row's button (the
// confirmation answers yes) and saved; its milliseconds.
double borrarUno(Nucleo& nucleo) {
  const auto& movs = nucleo.app.datos().at("movimientos").as_array();
  const std::string id(movs.back().as_object().at("id").as_string());
  auto t = Reloj::now();
  Resultado r = nucleo.api.llamar("borrarMovimientoFila", {{"id", id}});
  const double ms = msDesde(t);
  if (!r.ok || !r.valor.as_object().at("ok").as_bool()) {
    std::cerr << "no se pudo borrar el movimiento " << id << '\n';
    std::exit(1);
  }
  return ms;
}

int hijoNucleo(const fs::path& raiz) {
  Nucleo nucleo(raiz);
  auto& app = nucleo.app;
  auto llamar = [&](std::string_view op, const json::object& args = {}) { return nucleo.llamar(op, args); };
  std::cout << "arrancar=" << llamar("arrancar") << '\n';
  std::cout << "residenteCargado=" << residenteMb() << '\n';
  std::cout << "primeraVista=" << llamar("vistaShell") << '\n';
  std::cout << "mes=" << llamar("renderMovimientos", {{"chip", "Todos"}}) << '\n';
  std::cout << "anioFrio=" << llamar("vistaAnio", {{"pct", 30}}) << '\n';
  // A change that is not one movement (a rename, a card cycle): every cache starts again.
  app.tocar();
  auto t = Reloj::now();
  std::size_t n = motores::movsImputadosDelMes(app)->size();
  std::cout << "listaTrasTocar=" << msDesde(t) << '\n';
  std::cout << "anioTrasTocar=" << (app.tocar(), llamar("vistaAnio", {{"pct", 30}})) << '\n';
  // A delete and its save: the first after such a change writes the whole
  // file, the next copies what was not touched.
  std::cout << "borrarPrimero=" << borrarUno(nucleo) << '\n';
  std::cout << "borrar=" << borrarUno(nucleo) << '\n';
  medirEdiciones(nucleo);
  std::cout << "pico=" << picoMb() << '\n';
  medirPlanillas(nucleo.api, nucleo.plataforma, raiz);
  return n == 0 ? 1 : 0;
}

// The start as the shells run it: the file read and parsed while the page
// loads (the application thread's preparation), then the page's load.
int hijoPrecargado(const fs::path& raiz) {
  Nucleo nucleo(raiz);
  auto t = Reloj::now();
  nucleo.app.precargar();
  std::cout << "precarga=" << msDesde(t) << '\n';
  std::cout << "arrancarPrecargado=" << nucleo.llamar("arrancar") << '\n';
  return 0;
}

// Open and the month drawn, and nothing else: the whole process the peer
// comparison (bench/pares.sh) times against a journal's balance.
int hijoMes(const fs::path& raiz) {
  Nucleo nucleo(raiz);
  nucleo.llamar("arrancar");
  nucleo.llamar("vistaShell");
  nucleo.llamar("renderMovimientos", {{"chip", "Todos"}});
  return 0;
}

// The bare floor: read, parse, serialise, write + fsync + rename + fsync of the folder.
int hijoBase(const fs::path& raiz) {
  const fs::path carpeta = carpetaDatos(raiz);
  auto t = Reloj::now();
  std::ifstream f(carpeta / "datos.qtr", std::ios::binary);
  std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  json::value v = json::parse(texto);
  auto guardar = Reloj::now();
  std::string salida = json::serialize(v);
  const fs::path tmp = carpeta / "base.tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  for (std::size_t hecho = 0; fd >= 0 && hecho < salida.size();) {
    ssize_t n = ::write(fd, salida.data() + hecho, salida.size() - hecho);
    if (n <= 0) break;
    hecho += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  ::rename(tmp.c_str(), (carpeta / "base.qtr").c_str());
  int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
  std::cout << "baseGuardar=" << msDesde(guardar) << '\n';
  std::cout << "base=" << msDesde(t) << '\n' << "picoBase=" << picoMb() << '\n';
  return 0;
}

// ---------- The parent ----------

using Medida = std::map<std::string, double>;

struct Salida {
  std::string texto;
  int estado = 0;
};

// The parent's side of a child started with its output on `tubo`: all it
// writes, read to the end, and its exit status once it is gone.
Salida recoger(int tubo[2], pid_t pid) {
  close(tubo[1]);
  Salida s;
  char buf[4096];
  for (ssize_t n; (n = read(tubo[0], buf, sizeof buf)) > 0;) s.texto.append(buf, static_cast<std::size_t>(n));
  close(tubo[0]);
  waitpid(pid, &s.estado, 0);
  return s;
}

// Runs this program again as a child and reads its "clave=valor" lines.
Medida correrHijo(const char* modo, const fs::path& raiz) {
  int tubo[2];
  if (pipe(tubo) != 0) std::exit(1);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(tubo[1], STDOUT_FILENO);
    close(tubo[0]);
    close(tubo[1]);
    const std::string r = raiz.string();
    execl("/proc/self/exe", "arranque_frio", "--hijo", modo, r.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto [salida, estado] = recoger(tubo, pid);
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
    std::cerr << "el proceso hijo (" << modo << ") terminó mal\n";
    std::exit(1);
  }
  Medida m;
  std::istringstream lineas(salida);
  for (std::string l; std::getline(lineas, l);)
    if (auto igual = l.find('='); igual != std::string::npos) m[l.substr(0, igual)] = std::stod(l.substr(igual + 1));
  return m;
}


// ---------- The desktop window ----------

// An Xvfb of our own for the window's starts; its display, or nothing when
// Xvfb or the programs are missing (the window rows are left out).
struct Pantalla {
  pid_t pid = -1;
  std::string display;
  fs::path programa, vacia;

  bool abrir() {
    const fs::path carpeta = fs::read_symlink("/proc/self/exe").parent_path();
    programa = carpeta.parent_path() / "shells" / "cofrelia";
    vacia = carpeta / "ventana_vacia";
    if (!fs::exists(programa) || !fs::exists(vacia)) return false;
    int tubo[2];
    if (pipe(tubo) != 0) return false;
    pid = fork();
    if (pid == 0) {
      close(tubo[0]);
      int nulo = ::open("/dev/null", O_WRONLY);
      dup2(nulo, STDOUT_FILENO);
      dup2(nulo, STDERR_FILENO);
      const std::string fd = std::to_string(tubo[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(tubo[1]);
    std::string numero;
    char c;
    while (read(tubo[0], &c, 1) == 1 && c != '\n') numero += c;
    close(tubo[0]);
    if (numero.empty()) return cerrar(), false;
    display = ":" + numero;
    return true;
  }
  void cerrar() {
    if (pid > 0) kill(pid, SIGTERM), waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

double ahoraEpocaMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One start of `programa` with its home at `casa`, timed from just before
// the process is created: the "cofrelia: … a los N ms" lines it writes.
Medida correrVentana(const Pantalla& pantalla, const fs::path& programa, const fs::path& casa, bool real) {
  int tubo[2];
  if (pipe(tubo) != 0) std::exit(1);
  const std::string origen = std::to_string(ahoraEpocaMs());
  pid_t pid = fork();
  if (pid == 0) {
    dup2(tubo[1], STDERR_FILENO);
    int nulo = ::open("/dev/null", O_WRONLY);
    dup2(nulo, STDOUT_FILENO);
    close(tubo[0]);
    close(tubo[1]);
    setenv("HOME", casa.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (casa / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (casa / ".local" / "share").c_str(), 1);
    setenv("DISPLAY", pantalla.display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("COFRELIA_CAPTURA", (casa / "captura.png").c_str(), 1);
    setenv("COFRELIA_CAPTURA_INICIO", origen.c_str(), 1);
    execl(programa.c_str(), programa.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto [salida, estado] = recoger(tubo, pid);
  Medida m;
  std::istringstream lineas(salida);
  auto cifra = [](const std::string& l) { return std::stod(l.substr(l.rfind(" a los ") + 7)); };
  for (std::string l; std::getline(lineas, l);) {
    if (l.starts_with("cofrelia: primera llamada respondida a los ")) m["ventanaPrimeraLlamada"] = cifra(l);
    if (l.starts_with("cofrelia: mes dibujado a los ")) m[real ? "ventanaMes" : "ventanaVacia"] = cifra(l);
  }
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || m.empty()) {
    std::cerr << "la ventana (" << programa.filename().string() << ") terminó mal:\n" << salida;
    std::exit(1);
  }
  return m;
}

struct Fila {
  const char* clave;
  const char* nombre;
  const char* unidad;
  const char* base = "base";  // the baseline row its ratio is to
};
constexpr Fila FILAS[] = {
    {"base", "base: leer + parsear + serializar + escribir + fsync", "ms"},
    {"arrancar", "arrancar", "ms"},
    {"precarga", "precarga: leer + parsear mientras carga la página", "ms"},
    {"arrancarPrecargado", "arrancar tras la precarga", "ms"},
    {"primeraVista", "primera vista tras la carga (vistaShell)", "ms"},
    {"mes", "el mes (renderMovimientos)", "ms"},
    {"anioFrio", "vista del año, primera tras la carga", "ms"},
    {"listaTrasTocar", "lista del mes tras un cambio que no es un movimiento", "ms"},
    {"anioTrasTocar", "vista del año tras un cambio que no es un movimiento", "ms"},
    {"formTarjeta", "renombrar una tarjeta y cambiar su cierre (formulario y guardado)", "ms", "baseGuardar"},
    {"listaTrasTarjeta", "lista del mes tras renombrar una tarjeta y cambiar su cierre", "ms"},
    {"anioTrasTarjeta", "vista del año tras renombrar una tarjeta y cambiar su cierre", "ms"},
    {"formCategoria", "renombrar una categoría (formulario y guardado)", "ms", "baseGuardar"},
    {"listaTrasCategoria", "lista del mes tras renombrar una categoría", "ms"},
    {"anioTrasCategoria", "vista del año tras renombrar una categoría", "ms"},
    {"baseGuardar", "base: serializar + escribir + fsync", "ms", "baseGuardar"},
    {"borrarPrimero", "borrar y guardar, el primero tras ese cambio", "ms", "baseGuardar"},
    {"borrar", "borrar y guardar, el siguiente", "ms", "baseGuardar"},
    {"ventanaVacia", "ventana: base (Qt con una página vacía), proceso → dibujada", "ms", "ventanaVacia"},
    {"ventanaPrimeraLlamada", "ventana: proceso → primera llamada respondida", "ms", "ventanaVacia"},
    {"ventanaMes", "ventana: proceso → mes dibujado", "ms", "ventanaVacia"},
    {"picoBase", "pico de memoria de la base", "MB"},
    {"residenteCargado", "memoria residente tras la carga", "MB"},
    {"pico", "pico de memoria del programa al arrancar", "MB"},
    {"picoExportar", "exportar a Excel: pico sobre lo cargado", "MB"},
    {"picoImportarSobreCargado", "importar ese Excel: pico ÷ lo cargado", "×"},
    {"residenteTras8SobreCargado", "residente tras 8 importaciones ÷ lo cargado", "×"},
};

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void medirHogar(int anios, int rondas, const Pantalla* pantalla) {
  const fs::path raiz = fs::temp_directory_path() / ("cofrelia-frio-" + std::to_string(std::random_device{}()));
  fs::create_directories(carpetaDatos(raiz));
  fs::create_directories(raiz / "config");
  const std::string original = generador::documentoConCuotas(anios, 4'000 * anios, 200 * anios, MES);
  const fs::path casa = raiz / "casa";
  const fs::path datosVentana = casa / "Documents" / "Quintarra" / "datos.qtr";
  fs::create_directories(datosVentana.parent_path());
  fs::create_directories(casa / ".config");
  std::map<std::string, std::vector<double>> cifras;
  auto ventanas = [&](int i, bool anotar) {
    if (!pantalla) return;
    std::ofstream(datosVentana, std::ios::binary | std::ios::trunc) << original;
    for (bool real : i % 2 ? std::vector{true, false} : std::vector{false, true})
      for (auto& [k, v] : correrVentana(*pantalla, real ? pantalla->programa : pantalla->vacia, casa, real))
        if (anotar) cifras[k].push_back(v);
  };
  ventanas(0, false);
  for (int i = 0; i < rondas; ++i) {
    std::ofstream(carpetaDatos(raiz) / "datos.qtr", std::ios::binary | std::ios::trunc) << original;
    for (const char* modo : i % 2 ? std::vector{"nucleo", "precargado", "base"}
                                  : std::vector{"base", "precargado", "nucleo"})
      for (auto& [k, v] : correrHijo(modo, raiz)) cifras[k].push_back(v);
    ventanas(i, true);
  }
  std::error_code ec;
  fs::remove_all(raiz, ec);

  std::printf("\n%d años (%.1f MB, %d rondas)\n", anios, static_cast<double>(original.size()) / 1e6, rondas);
  for (const Fila& f : FILAS) {
    const auto& v = cifras[f.clave];
    if (v.empty()) continue;
    const double med = mediana(v);
    const double base = f.clave == std::string_view(f.base) ? 0 : mediana(cifras[f.base]);
    std::printf("  %-58s %8.2f–%-8.2f %s  mediana %8.2f", f.nombre, *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()), f.unidad, med);
    if (std::strcmp(f.unidad, "ms") == 0 && base > 0) std::printf("  (%.2f × %s)", med / base, f.base);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--hijo") == 0) {
    if (std::strcmp(argv[2], "base") == 0) return hijoBase(argv[3]);
    if (std::strcmp(argv[2], "mes") == 0) return hijoMes(argv[3]);
    if (std::strcmp(argv[2], "precargado") == 0) return hijoPrecargado(argv[3]);
    return hijoNucleo(argv[3]);
  }
  if (argc == 4 && std::strcmp(argv[1], "--escribir-hogar") == 0) {
    const int anios = std::max(1, std::atoi(argv[3]));
    std::ofstream(argv[2], std::ios::binary) << generador::documentoConCuotas(anios, 4'000 * anios, 200 * anios, MES);
    return 0;
  }
  int rondas = 7;
  if (argc == 3 && std::strcmp(argv[1], "--rondas") == 0) rondas = std::max(1, std::atoi(argv[2]));
  std::printf("Cada cifra es un proceso nuevo; carga de la máquina al empezar: ");
  std::fflush(stdout);
  std::system("cut -d' ' -f1-3 /proc/loadavg");
  Pantalla pantalla;
  const bool conVentana = pantalla.abrir();
  if (!conVentana) std::printf("(sin Xvfb o sin shells/cofrelia y ventana_vacia: se omite la ventana)\n");
  for (int anios : {2, 10, 20}) medirHogar(anios, rondas, conVentana ? &pantalla : nullptr);
  pantalla.cerrar();
  std::printf("carga de la máquina al terminar: ");
  std::fflush(stdout);
  std::system("cut -d' ' -f1-3 /proc/loadavg");
  return 0;
}
