#pragma once
// Undo and redo for every change made through the operation table. Around
// each operation the journal notes which movements were told changed; when
// the operation saved a changed document, it keeps the difference that takes
// the saved text back to the one that save replaced (diferencia.h), named
// after the operation's success notice. Undoing applies that difference to
// the document, follows the caches as the change itself did, and saves: the
// file is byte for byte the one the change replaced. Engines know nothing of
// it. Up to 50 steps and 32 MB; a new change drops what was undone; a load,
// reset, restore or anything that reloads the application empties it.
#include <boost/json.hpp>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/aplicacion.h"
#include "app/ui/deshacer/diferencia.h"

namespace cofrelia::ui::deshacer {

inline constexpr std::size_t kMaxPasos = 50;
inline constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

class Historial : public modelo::Seguidor {
 public:
  void cambio(const modelo::Aplicacion& app, const modelo::Cambio& c) override;

  // Around one operation of the table.
  void empezar(modelo::Aplicacion& app);
  void terminar(modelo::Aplicacion& app, std::string_view op);

  // What was undone or redone, or nothing when there was nothing to.
  std::optional<std::string> deshacer(modelo::Aplicacion& app);
  std::optional<std::string> rehacer(modelo::Aplicacion& app);

  // {puedeDeshacer, deshacer (label), puedeRehacer, rehacer, pasos}. The
  // "deshacer" event to the page carries it, with `nuevo` when a change was
  // just recorded, `hecho` ("deshacer"/"rehacer") after one was applied, and
  // `vaciado` (the sentence to show) when a reload emptied it.
  boost::json::object estado() const;
  std::size_t bytes() const { return bytes_; }
  std::size_t pasos() const { return hechos_.size(); }
  void limpiar();

 private:
  struct Paso {
    std::string etiqueta;
    Diferencia dif;
    // The change told only which movements it touched: undoing tells the same.
    bool incremental = true;
  };
  std::optional<std::string> mover(modelo::Aplicacion& app, std::deque<Paso>& desde, std::deque<Paso>& hacia);
  void apilar(std::deque<Paso>& pila, Paso p);
  void recortar();
  void olvidarTrasRecarga(modelo::Aplicacion& app);
  static std::string etiquetaDe(const modelo::Aplicacion& app, std::uint64_t avisosAntes);

  std::deque<Paso> hechos_, deshechos_;
  std::size_t bytes_ = 0;
  // The operation running now.
  bool grabando_ = false;
  bool aplicando_ = false;
  bool incremental_ = true;
  std::optional<Guion> guion_;
  std::uint64_t revision0_ = 0, generacion0_ = 0, recargas0_ = 0, avisos0_ = 0;
};

}  // namespace cofrelia::ui::deshacer
