#pragma once

#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/core/EnumValues.h"

namespace engine {

struct UiSprite;

enum class ImageType : int { Simple = 0, Filled = 1 };
template <>
struct EnumValues<ImageType> : EnumList<ImageType::Simple, ImageType::Filled> {};

// Horizontal: origin 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
// 2 top, 3 left.
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
template <>
struct EnumValues<FillMethod> : EnumList<FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360> {};


// A rectangle of colour, or a picture (a PNG under content) tinted by the colour. Filled images
// show the part given by the fill amount.
class Image final : public Graphic {
public:
    static void Reflect(Fields<Image>& f);

    const std::string& GetSprite() const { return m_Sprite; }
    void SetSprite(std::string path) { m_Sprite = std::move(path); }
    ImageType GetType() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    float GetFillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    bool GetFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }

    void Populate(CanvasBatcher& batcher, const RectTransform& rect, float alpha) override;

private:
    void PopulateRadial(CanvasBatcher& batcher, const RectTransform& rect, const UiSprite& sprite, Color color) const;

    std::string m_Sprite;  // "" draws plain colour
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
};

}  // namespace engine
