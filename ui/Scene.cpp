#include "ui/Scene.h"

#include <cstddef>
#include "ui/Drawable.h"

Scene *theScene = nullptr;

void Scene::add(Drawable *drawable)
{
    drawables.push_back(drawable);
}

void Scene::drawAll()
{
    // By index, not by iterator: a draw that adds an entry must not invalidate the walk.
    for (std::size_t i = 0; i < drawables.size(); ++i)
        drawables[i]->draw();
}
