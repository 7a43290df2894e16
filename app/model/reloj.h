#pragma once
// The one clock every operation uses (today, now, local calendar). Tests pin it.
#include <cstdint>
#include <string>

namespace cofrelia::modelo {

struct FechaLocal {
  int anio = 1970, mes = 1, dia = 1;
  int diaSemana = 4;  // 0 = Sunday
};

class Reloj {
 public:
  virtual ~Reloj() = default;
  virtual FechaLocal hoy() const = 0;           // local calendar date
  virtual std::int64_t ahoraMs() const = 0;     // ms since 1970 (UTC)
  // Minutes the local time is ahead of UTC at the moment `ms`.
  virtual int desfaseMinutos(std::int64_t ms) const { (void)ms; return 0; }
};

// The machine's clock and time zone.
class RelojSistema final : public Reloj {
 public:
  FechaLocal hoy() const override;
  std::int64_t ahoraMs() const override;
  int desfaseMinutos(std::int64_t ms) const override;
};

// A fixed clock for tests: today is the given date, now moves only when told.
class RelojFijo final : public Reloj {
 public:
  RelojFijo(int anio, int mes, int dia, std::int64_t ms = 1'760'000'000'000);
  FechaLocal hoy() const override { return hoy_; }
  std::int64_t ahoraMs() const override { return ms_; }
  void fijar(int anio, int mes, int dia);
  void avanzarMs(std::int64_t d) { ms_ += d; }
  int desfaseMinutos(std::int64_t) const override { return desfase_; }
  void fijarDesfase(int minutos) { desfase_ = minutos; }

 private:
  FechaLocal hoy_;
  std::int64_t ms_;
  int desfase_ = 0;
};

// "YYYY-MM-DDTHH:MM:SS.mmmZ" for a time in ms since 1970.
std::string marcaDeTiempoISO(std::int64_t ms);

}  // namespace cofrelia::modelo
