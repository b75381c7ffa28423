// The image decompression call over Qt's image readers. The data is pulled
// through the request's callback a work buffer at a time, so the picture is
// never copied whole before decoding.
#include "gwes/imgdecmp.h"

#include "gwes/gdi_qt.h"

#include <QImageReader>
#include <QIODevice>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// A sequential device whose bytes come from the request's data callback.
class CallbackDevice : public QIODevice {
 public:
  // Opens itself here because QIODevice refuses reads until it is open. The request is held by
  // pointer and must outlive the device.
  explicit CallbackDevice(IMAGE_DECODE_REQUEST* request) : request_(request) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (ended_) return -1;
    // Each pull is capped by the smaller of Qt's request and the work buffer: with a 4096-byte
    // buffer, a 16384-byte read asks the callback for 4096.
    const DWORD wanted = static_cast<DWORD>(std::min<qint64>(maxSize, request_->cbBuffer));
    const DWORD got = request_->pfnGetData(reinterpret_cast<LPSTR>(request_->pbBuffer), wanted, request_->lParam);
    request_->dwBufferBytes = got;
    if (got == 0) {
      // A zero count ends the stream for good; the flag keeps later reads from calling the
      // callback again.
      ended_ = true;
      return -1;
    }
    std::memcpy(data, request_->pbBuffer, got);
    return got;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  IMAGE_DECODE_REQUEST* request_;
  bool ended_ = false;
};

}  // namespace

HRESULT DecompressImageIndirect(IMAGE_DECODE_REQUEST* pRequest) {
  if (pRequest == nullptr || pRequest->phBitmap == nullptr || pRequest->pfnGetData == nullptr ||
      pRequest->pbBuffer == nullptr || pRequest->cbBuffer == 0)
    return E_INVALIDARG;
  CallbackDevice device(pRequest);
  QImageReader reader(&device);
  QImage image;
  if (!reader.read(&image) || image.isNull()) return E_FAIL;
  // The scale is a percentage in integer arithmetic, so 50 turns 300 x 200 into 150 x 100; zero,
  // negative and 100 leave the size alone.
  if (pRequest->iScale > 0 && pRequest->iScale != 100)
    image = image.scaled(image.width() * pRequest->iScale / 100, image.height() * pRequest->iScale / 100);
  // The limits apply after the scale: 400 x 200 against 100 x 100 becomes 100 x 50, since the
  // aspect ratio is kept.
  if (image.width() > pRequest->iMaxWidth || image.height() > pRequest->iMaxHeight)
    image = image.scaled(std::min(image.width(), pRequest->iMaxWidth), std::min(image.height(), pRequest->iMaxHeight),
                         Qt::KeepAspectRatio);
  HBITMAP bitmap = ::CreateCompatibleBitmap(pRequest->hdc, image.width(), image.height());
  QImage* pixels = bitmap != nullptr ? gwes::gdi::ImageOf(bitmap) : nullptr;
  if (pixels == nullptr) {
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    return E_FAIL;
  }
  {
    // The inner scope ends the painter before the caller gets the handle.
    QPainter painter(pixels);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image.convertToFormat(QImage::Format_RGB32));
  }
  *pRequest->phBitmap = bitmap;
  if (pRequest->pfnProgress != nullptr) pRequest->pfnProgress(pRequest->pRender, TRUE, pRequest->lParam);
  return S_OK;
}
