#include "platform/ui/DC.h"

#include "platform/ui/Internal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace ui {

struct Bitmap::Impl {
    QImage image;
};

Bitmap::Bitmap(int width, int height) : impl_(std::make_unique<Impl>()) {
    detail::EnsureApplication();
    impl_->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    impl_->image.fill(Qt::white);
}

Bitmap::~Bitmap() = default;

Size Bitmap::GetSize() const { return {impl_->image.width(), impl_->image.height()}; }

unsigned long Bitmap::GetPixel(int x, int y) const {
    if (!impl_->image.valid(x, y)) return 0xFFFFFFFFul;
    QRgb c = impl_->image.pixel(x, y);
    return Rgb(static_cast<unsigned>(qRed(c)), static_cast<unsigned>(qGreen(c)), static_cast<unsigned>(qBlue(c)));
}

bool Bitmap::SavePng(const std::string& utf8Path) const {
    return impl_->image.save(QString::fromStdString(utf8Path), "PNG");
}

struct DC::Impl {
    std::unique_ptr<QPainter> owned;
    QPainter* painter = nullptr;
    QPoint position;
    QColor textColor = Qt::black;
};

namespace {
QColor ToColor(unsigned long rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}
} // namespace

DC::DC(Bitmap& bitmap) : impl_(std::make_unique<Impl>()) {
    impl_->owned = std::make_unique<QPainter>(&bitmap.GetImpl().image);
    impl_->painter = impl_->owned.get();
    impl_->painter->setFont(QApplication::font());
}

DC::DC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DC::~DC() = default;

DC detail::MakePaintDC(QPainter& painter) {
    auto impl = std::make_unique<DC::Impl>();
    impl->painter = &painter;
    return DC(std::move(impl));
}

void DC::FillSolidRect(const Rect& r, unsigned long rgb) {
    impl_->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToColor(rgb));
}

void DC::SetTextColor(unsigned long rgb) { impl_->textColor = ToColor(rgb); }

void DC::SetPenColor(unsigned long rgb, int width) { impl_->painter->setPen(QPen(ToColor(rgb), width)); }

void DC::MoveTo(int x, int y) { impl_->position = QPoint(x, y); }

void DC::LineTo(int x, int y) {
    impl_->painter->drawLine(impl_->position, QPoint(x, y));
    impl_->position = QPoint(x, y);
}

void DC::Rectangle(const Rect& r) {
    impl_->painter->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void DC::TextOut(int x, int y, std::u16string_view text) {
    QPen pen = impl_->painter->pen();
    impl_->painter->setPen(impl_->textColor);
    QFontMetrics m(impl_->painter->font());
    impl_->painter->drawText(QPoint(x, y + m.ascent()), detail::ToQ(text));
    impl_->painter->setPen(pen);
}

Size DC::GetTextExtent(std::u16string_view text) const {
    QFontMetrics m(impl_->painter->font());
    return {m.horizontalAdvance(detail::ToQ(text)), m.height()};
}

void DC::DrawBitmap(int x, int y, const Bitmap& bitmap) {
    impl_->painter->drawImage(QPoint(x, y), bitmap.GetImpl().image);
}

void DC::DrawIcon(int x, int y, HICON icon) {
    const QPixmap picture = detail::IconPixmap(icon);
    if (!picture.isNull()) impl_->painter->drawPixmap(x, y, picture);
}

} // namespace ui

namespace ui {

unsigned long GetSysColor(int index) {
    detail::EnsureApplication();
    const QPalette p = QApplication::palette();
    QColor c;
    switch (index) {
    case COLOR_WINDOW: c = p.color(QPalette::Active, QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = p.color(QPalette::Active, QPalette::Text); break;
    case COLOR_GRAYTEXT: c = p.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_BTNFACE:
    default: c = p.color(QPalette::Active, QPalette::Button); break;
    }
    return Rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue()));
}

} // namespace ui
