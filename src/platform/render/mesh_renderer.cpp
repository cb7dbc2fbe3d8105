// Material instancing for mesh renderers.
#include "platform/render/mesh_renderer.h"

namespace pindrow {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    // The own instance goes even if the same material is set again, so the next
    // GetMaterialInstance copies afresh; references from GetMaterial must not outlive this call.
    ownMaterial.reset();
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterialInstance() {
    if (!ownMaterial) {
        ownMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownMaterial->name += " (Instance)";
    }
    return ownMaterial;
}

}  // namespace pindrow
