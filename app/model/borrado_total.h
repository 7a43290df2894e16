#pragma once
// The reset that deletes everything: asks step by step, backs the document up
// into "Backups", leaves a fresh default document and removes the leftover
// copies of the data file.
namespace cofrelia::modelo {

class Aplicacion;

// True when the data was deleted and the empty document reached the disk.
// Cancelling any question, or a document that could not be read at start
// (its file must stay untouched), changes nothing.
bool eliminarTodosLosDatos(Aplicacion& app);

}  // namespace cofrelia::modelo
