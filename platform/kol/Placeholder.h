#pragma once

#include <string>
#include <vector>

namespace kesto::vcl {
class TControl;
}

namespace kesto::kol {

// A window-less stand-in for the static-text window each visual component owns: a parent
// link, a caption and a tag that carries the control its children are placed on.
// A parent does not own its children: destroying it only unlinks them.
class TPlaceholder {
public:
    explicit TPlaceholder(TPlaceholder* parent, std::string caption = {});
    ~TPlaceholder();
    TPlaceholder(const TPlaceholder&) = delete;
    TPlaceholder& operator=(const TPlaceholder&) = delete;

    TPlaceholder* Parent() const { return m_parent; }
    const std::vector<TPlaceholder*>& Children() const { return m_children; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption) { m_caption = std::move(caption); }

    vcl::TControl* Tag() const { return m_tag; }
    void SetTag(vcl::TControl* tag) { m_tag = tag; }

    bool Visible() const { return m_visible; }
    void Hide() { m_visible = false; }
    void Show() { m_visible = true; }

    // Frees the placeholder and clears the reference to it.
    static void Free(TPlaceholder*& placeholder);

private:
    TPlaceholder* m_parent = nullptr;
    std::vector<TPlaceholder*> m_children;
    std::string m_caption;
    vcl::TControl* m_tag = nullptr;
    bool m_visible = true;
};

} // namespace kesto::kol
