// deskserver derives every log-on's key with 20,000 rounds of PBKDF2, about
// a second under the sanitizers, so a target that logs on spends its time
// in the hash rather than in the server. Defined here, the key derivation
// is the library's own with one round: the server's code is unchanged (its
// stored hashes and the stand-in for an unknown id are made the same way),
// only cheaper to run.
#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

QByteArray QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Algorithm algorithm, const QByteArray& password,
                                              const QByteArray& salt, int, quint64 dkLen) {
  using Derive = QByteArray (*)(QCryptographicHash::Algorithm, const QByteArray&, const QByteArray&, int, quint64);
  static const Derive library = [] {
    void* found = dlsym(RTLD_NEXT, "_ZN17QPasswordDigestor15deriveKeyPbkdf2EN18QCryptographicHash9AlgorithmERK10QByteArrayS4_iy");
    if (found == nullptr) {
      std::fprintf(stderr, "the library's PBKDF2 is not found: %s\n", dlerror());
      std::abort();
    }
    return reinterpret_cast<Derive>(found);
  }();
  return library(algorithm, password, salt, 1, dkLen);
}
